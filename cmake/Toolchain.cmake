# Compiler and linker settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# GCC 12 reports overlapping copies inside std::string that are not there (-Wrestrict).
add_compile_options(-Wall -Wextra -Wpedantic -Woverloaded-virtual -Wnon-virtual-dtor -Werror
                    -Wno-missing-field-initializers -Wno-restrict)

# When it optimises, it also takes the content of a std::optional for uninitialised.
add_compile_options($<$<CONFIG:Release>:-Wno-maybe-uninitialized>)

set(TOVEK_SANITIZERS "" CACHE STRING "The value of -fsanitize, or empty for none")
if(TOVEK_SANITIZERS)
  add_compile_options(-fsanitize=${TOVEK_SANITIZERS} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TOVEK_SANITIZERS})
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# Each function and object in a section of its own, so that the linker leaves out what nothing
# reaches: the toolkit has controls and helpers that a library never uses.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections)
