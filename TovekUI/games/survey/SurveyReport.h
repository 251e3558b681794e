#pragma once

#include "Common/Network/datagram/MsgBuffer.h"
#include "skarl2/controls/data/KeyValues.h"

// The datagram that carries the survey's data for the user who is logged in.
void WriteSurveyReport(common::CMsgBuffer& report, const skarl2::KeyValues& data);
