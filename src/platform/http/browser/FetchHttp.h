#pragma once

#include <map>

#include "platform/http/Http.h"

struct emscripten_fetch_t;

namespace bf::platform {

/// Web requests through the browser's fetch, answered on the page's own thread between frames. The browser checks
/// the certificates; it also follows redirects, which a page cannot refuse.
class FetchHttp : public Http {
public:
    ~FetchHttp() override;

    void Send(HttpRequest request, Callback done) override;
    void CancelAll() override;

private:
    static void Finished(emscripten_fetch_t* fetch);
    void Answer(emscripten_fetch_t* fetch, HttpResponse response);

    std::map<emscripten_fetch_t*, Callback> running;
    bool cancelled = false;
};

}  // namespace bf::platform
