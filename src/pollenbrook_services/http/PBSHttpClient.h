#pragma once

#include "pollenbrook_services/http/HttpRequestParser.h"

namespace pollenbrook {

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    /// Gives the reply whatever its status. Fails with `CancelledException` on cancellation or time-out, and with
    /// `TransportException` when there is no usable reply.
    virtual Task<HttpReply> SendAsync(const PBSHttpRequestMessage& message, Duration timeout,
                                      CancellationToken cancellation) = 0;
};

/// Carries all transfers on one thread of its own and reuses their connections. It verifies certificates and follows no
/// redirect, which would hand the keys to another host.
class PBSHttpClient : public IHttpClient {
public:
    /// Bytes, after decompression.
    static constexpr size_t kLargestReply = 16 << 20;

    /// `trustedCertificates` is a PEM file to trust in place of the system's; empty for the system's.
    explicit PBSHttpClient(std::string trustedCertificates = {});
    ~PBSHttpClient() override;

    Task<HttpReply> SendAsync(const PBSHttpRequestMessage& message, Duration timeout,
                              CancellationToken cancellation) override;

private:
    class Worker;
    std::string trustedCertificates;
    std::unique_ptr<Worker> worker;
};

}  // namespace pollenbrook
