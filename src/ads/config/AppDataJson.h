#pragma once
// The app-data document: the manager's configuration fields as indented JSON, records as objects
// of their fields, enumerations by value name, absent texts as null. Pushed to the server.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "ads/config/AdTypes.h"

namespace TessaroStudio {

// Members in field order.
nlohmann::ordered_json AppDataToJson(const AdsConfiguration& config);
std::string GenerateAppDataJson(const AdsConfiguration& config);

}  // namespace TessaroStudio
