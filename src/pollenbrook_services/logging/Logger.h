#pragma once

#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace pollenbrook {

/// Where the library logs. Entries come from any thread.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void LogDebug(const std::string& text) = 0;
    virtual void LogInfo(const std::string& text) = 0;
    virtual void LogWarning(const std::string& text) = 0;
    virtual void LogError(const std::string& text) = 0;
    virtual void LogException(std::exception_ptr error) = 0;
};

class NullLogger : public ILogger {
public:
    void LogDebug(const std::string&) override {}
    void LogInfo(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string&) override {}
    void LogException(std::exception_ptr) override {}
};

/// Writes to the process log.
class DebugEngineLogger : public ILogger {
public:
    void LogDebug(const std::string& text) override { LogInfo(text); }
    void LogInfo(const std::string& text) override;
    void LogWarning(const std::string& text) override;
    void LogError(const std::string& text) override;
    void LogException(std::exception_ptr error) override;
};

/// Puts the name of a class before each of its lines.
class ServiceLogger : public ILogger {
public:
    ServiceLogger(std::shared_ptr<ILogger> logger, std::string serviceName)
        : _internalLogger(std::move(logger)), _serviceName(std::move(serviceName)) {}

    void LogDebug(const std::string& text) override { _internalLogger->LogDebug(Named(text)); }
    void LogInfo(const std::string& text) override { _internalLogger->LogInfo(Named(text)); }
    void LogWarning(const std::string& text) override { _internalLogger->LogWarning(Named(text)); }
    void LogError(const std::string& text) override { _internalLogger->LogError(Named(text)); }
    void LogException(std::exception_ptr error) override { _internalLogger->LogException(error); }

private:
    std::string Named(const std::string& text) const { return _serviceName + ": " + text; }

    std::shared_ptr<ILogger> _internalLogger;
    std::string _serviceName;
};

struct LoggerFactory {
    /// Bound to the host's logger of this moment, or to none before initialisation.
    static ServiceLogger GetServiceLogger(const std::type_info& type);

    template <class T>
    static ServiceLogger GetServiceLogger() {
        return GetServiceLogger(typeid(T));
    }
};

/// With its namespaces.
std::string FullName(const std::type_info& type);

}  // namespace pollenbrook
