#include "pollenbrook_services/logging/Logger.h"

#include <boost/core/demangle.hpp>

#include "pollenbrook_services/PollenbrookAppInfo.h"
#include "pollenbrook_services/errors/Errors.h"
#include "support/log/Log.h"

namespace pollenbrook {

void DebugEngineLogger::LogInfo(const std::string& text) { bf::log::Write(bf::log::Level::Info, text); }
void DebugEngineLogger::LogWarning(const std::string& text) { bf::log::Write(bf::log::Level::Warn, text); }
void DebugEngineLogger::LogError(const std::string& text) { bf::log::Write(bf::log::Level::Error, text); }
void DebugEngineLogger::LogException(std::exception_ptr error) { LogError(MessageOf(error)); }

ServiceLogger LoggerFactory::GetServiceLogger(const std::type_info& type) {
    const auto& host = PollenbrookAppInfo::Instance().Logger;
    return {host ? host : std::make_shared<NullLogger>(), FullName(type)};
}

std::string FullName(const std::type_info& type) { return boost::core::demangle(type.name()); }

}  // namespace pollenbrook
