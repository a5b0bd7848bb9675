#include "pollenbrook_services/async/Timers.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <thread>

#include "pollenbrook_services/logging/Logger.h"

namespace pollenbrook {
namespace {

namespace asio = boost::asio;

class BackgroundThread {
public:
    ~BackgroundThread() { context.stop(); }

    asio::io_context& context = *new asio::io_context;

private:
    void Run() {
        const auto busy = asio::make_work_guard(context);
        while (!context.stopped()) {
            try {
                context.run();
            } catch (...) {
                LoggerFactory::GetServiceLogger<BackgroundThread>().LogException(std::current_exception());
            }
        }
    }

    // The context is never freed: sockets and timers may still refer to it when statics are destroyed.
    std::jthread thread{[this] { Run(); }};
};

struct Sleep {
    asio::steady_timer timer{Background()};
    std::optional<std::stop_callback<std::function<void()>>> onCancel;
};

}  // namespace

asio::io_context& Background() {
    static BackgroundThread background;
    return background.context;
}

Task<> Delay(Duration time, CancellationToken cancellation) {
    TaskCompleter<> over;
    asio::post(Background(), [=] {
        auto sleep = std::make_shared<Sleep>();
        sleep->timer.expires_after(time);
        sleep->timer.async_wait([sleep, over](auto error) { error ? over.SetCancel() : over.SetResult(); });
        sleep->onCancel.emplace(cancellation, [weak = std::weak_ptr(sleep)] {
            asio::post(Background(), [weak] {
                if (auto sleeping = weak.lock()) sleeping->timer.cancel();
            });
        });
    });
    return over.Task();
}

}  // namespace pollenbrook
