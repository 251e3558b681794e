#pragma once

#include <string>
#include <string_view>

// A setting that comes with the deployment, such as "VersionURL"; empty when there is none.
std::string GetClientConfig(std::string_view key);
