/*
 * Gives message names and argument keys one spelling each, as compile-time views of string
 * literals. A sender names its KeyValues from msg and stores the arguments under names from key;
 * the receiver's MessageMapEntry turns the same strings into symbols, and only those symbols are
 * compared. The literals last as long as the program, so the views can be kept without a copy. Two
 * namespaces are needed because kCommand occurs in both, with different strings.
 */
#pragma once

#include <string_view>

#include "Interfaces/runtime/RuntimeMessages.h"

// The names of the messages that one class of the toolkit posts and another handles, or that the
// client handles; those that the runtime sends are in Interfaces/runtime/RuntimeMessages.h. The
// sender and the receiving map both use them, so the two cannot drift apart.

namespace skarl2::msg {
// Each constant is its string with a k in front, and the list is alphabetical, so a name seen in a
// log is quickly found here.
inline constexpr std::string_view kApplyButtonEnable = "ApplyButtonEnable";
inline constexpr std::string_view kApplyChanges = "ApplyChanges";
inline constexpr std::string_view kBuildDialog = "BuildDialog";
inline constexpr std::string_view kCheckButtonChecked = "CheckButtonChecked";
inline constexpr std::string_view kClickPanel = "ClickPanel";
inline constexpr std::string_view kClose = "Close";
inline constexpr std::string_view kColumnResized = "ColumnResized";
// Differs from key::kCommand in its capital letter; this one names a message, the other an
// argument.
inline constexpr std::string_view kCommand = "Command";
inline constexpr std::string_view kControlFactory = "ControlFactory";
inline constexpr std::string_view kCopy = "Copy";
inline constexpr std::string_view kCreateDirectory = "CreateDirectory";
// A different message from kDefaultButtonSet and kSetAsCurrentDefaultButton. Mixing them up still
// compiles, and the message then finds another handler or none.
inline constexpr std::string_view kCurrentDefaultButtonSet = "CurrentDefaultButtonSet";
inline constexpr std::string_view kCursorEnteredMenuItem = "CursorEnteredMenuItem";
inline constexpr std::string_view kCursorExitedMenuItem = "CursorExitedMenuItem";
inline constexpr std::string_view kCustomURL = "CustomURL";
inline constexpr std::string_view kDefaultButtonSet = "DefaultButtonSet";
inline constexpr std::string_view kDelete = "Delete";
inline constexpr std::string_view kDeletePanel = "DeletePanel";
inline constexpr std::string_view kDialogVariables = "DialogVariables";
inline constexpr std::string_view kDirectorySelected = "DirectorySelected";
inline constexpr std::string_view kDoCopySelected = "DoCopySelected";
inline constexpr std::string_view kDoCutSelected = "DoCutSelected";
inline constexpr std::string_view kDoPaste = "DoPaste";
inline constexpr std::string_view kEnableSaveButton = "EnableSaveButton";
inline constexpr std::string_view kFindDefaultButton = "FindDefaultButton";
inline constexpr std::string_view kHotkey = "Hotkey";
inline constexpr std::string_view kInvalidate = "Invalidate";
inline constexpr std::string_view kItemContextMenu = "ItemContextMenu";
inline constexpr std::string_view kItemDoubleLeftClick = "ItemDoubleLeftClick";
inline constexpr std::string_view kItemSelected = "ItemSelected";
inline constexpr std::string_view kKeyModeSet = "KeyModeSet";
inline constexpr std::string_view kMenuClose = "MenuClose";
inline constexpr std::string_view kMenuItemSelected = "MenuItemSelected";
inline constexpr std::string_view kMinimize = "Minimize";
inline constexpr std::string_view kMove = "Move";
// The "On" is part of the name: "CursorMoved" without it is a separate message, which Panel
// handles in InternalCursorMoved.
inline constexpr std::string_view kOnCursorMoved = "OnCursorMoved";
inline constexpr std::string_view kOnMouseFocusTicked = "OnMouseFocusTicked";
inline constexpr std::string_view kOnRequestFocus = "OnRequestFocus";
inline constexpr std::string_view kOpenColumnChoiceMenu = "OpenColumnChoiceMenu";
inline constexpr std::string_view kOpenContextMenu = "OpenContextMenu";
inline constexpr std::string_view kPageHide = "PageHide";
inline constexpr std::string_view kPageShow = "PageShow";
inline constexpr std::string_view kPageTabActivated = "PageTabActivated";
inline constexpr std::string_view kPanelMoved = "PanelMoved";
inline constexpr std::string_view kPaste = "Paste";
inline constexpr std::string_view kRepaint = "Repaint";
inline constexpr std::string_view kResetData = "ResetData";
inline constexpr std::string_view kResizeColumnToContents = "ResizeColumnToContents";
inline constexpr std::string_view kScrollBarSliderMoved = "ScrollBarSliderMoved";
inline constexpr std::string_view kSetActiveControl = "SetActiveControl";
inline constexpr std::string_view kSetAsCurrentDefaultButton = "SetAsCurrentDefaultButton";
inline constexpr std::string_view kSetProgress = "SetProgress";
inline constexpr std::string_view kSetSortColumn = "SetSortColumn";
inline constexpr std::string_view kSetState = "SetState";
// Label binds this without a key to a handler that takes KeyValues&, so the handler gets the whole
// message and has to read any keys itself.
inline constexpr std::string_view kSetText = "SetText";
inline constexpr std::string_view kStoreUndo = "StoreUndo";
inline constexpr std::string_view kTabPressed = "TabPressed";
inline constexpr std::string_view kTextChanged = "TextChanged";
inline constexpr std::string_view kToggleColumnVisible = "ToggleColumnVisible";
inline constexpr std::string_view kTreeViewItemSelected = "TreeViewItemSelected";
inline constexpr std::string_view kUndo = "Undo";
inline constexpr std::string_view kUpdateControlData = "UpdateControlData";
}  // namespace skarl2::msg

// The keys that carry their arguments.
namespace skarl2::key {
// A key that doesn't match what the sender stored raises no error: ParameterOf then passes the
// message itself, and the handler reads the message's own value. The capitalised keys come first,
// then the lower-case ones.
inline constexpr std::string_view kBuildGroupPtr = "BuildGroupPtr";
inline constexpr std::string_view kControlName = "ControlName";
// kPanelPtr, kSPanel, kSubPanel and kPanel are four separate keys, so the sender and the map entry
// must pick the same one.
inline constexpr std::string_view kPanelPtr = "PanelPtr";
inline constexpr std::string_view kSPanel = "SPanel";
inline constexpr std::string_view kSubPanel = "SubPanel";
inline constexpr std::string_view kButton = "button";
// Not a short form that kColumn would also match; an argument stored under one is not found under
// the other.
inline constexpr std::string_view kCol = "col";
inline constexpr std::string_view kColumn = "column";
inline constexpr std::string_view kCommand = "command";
inline constexpr std::string_view kDefaultPanel = "defaultPanel";
inline constexpr std::string_view kDir = "dir";
inline constexpr std::string_view kIndex = "index";
inline constexpr std::string_view kItemID = "itemID";
inline constexpr std::string_view kItemIndex = "itemIndex";
inline constexpr std::string_view kPanel = "panel";
inline constexpr std::string_view kPosition = "position";
inline constexpr std::string_view kProgress = "progress";
inline constexpr std::string_view kProtocol = "protocol";
// ToggleButton::DoClick writes this key as a literal, so a receiver that reads "ButtonToggled"
// through the constant depends on the two staying equal.
inline constexpr std::string_view kState = "state";
inline constexpr std::string_view kSubFocus = "subFocus";
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kUrl = "url";
// Separate from "xpos" and "ypos", the keys that the CursorMoved entry of Panel reads.
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kY = "y";
}  // namespace skarl2::key
