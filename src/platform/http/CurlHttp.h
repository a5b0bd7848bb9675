#pragma once

#include <atomic>

#include "platform/http/Http.h"

namespace bf::platform {

class Worker;

/// Web requests through libcurl.
class CurlHttp : public Http {
public:
    /// A certificate file, when named, replaces the system's trusted authorities.
    CurlHttp(Worker& worker, std::string certificateFile);

    void Send(HttpRequest request, Callback done) override;
    void CancelAll() override { cancelled = true; }

private:
    HttpResponse Perform(const HttpRequest& request);

    Worker& worker;
    std::string certificateFile;
    std::atomic<bool> cancelled = false;
};

}  // namespace bf::platform
