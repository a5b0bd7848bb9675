#pragma once

#include <cstdint>
#include <string_view>

/// What a game and the game server say to each other over a WebSocket: one JSON object a text message, docs/server.md
/// describes every request. Shared by both sides, so that neither can drift from the other.
namespace bf::platform::server_protocol {

/// Raised whenever a request or an answer changes its meaning; a server refuses a `hello` of another version.
constexpr int kVersion = 2;

/// The largest request that the server accepts, and the largest answer that a game accepts: a week's board of a
/// full channel is a few megabytes.
constexpr size_t kMaxRequestBytes = 1 << 20;
/// The largest record that the server stores, each of its rows counted with its path, and the largest `update` that
/// it takes beside the other requests' limit: a save is one update, committed whole or not at all, and may carry the
/// whole record with the request's own bytes around it.
constexpr size_t kMaxRecordBytes = 2 << 20;
constexpr size_t kMaxUpdateBytes = kMaxRecordBytes + (64 << 10);
constexpr size_t kMaxAnswerBytes = 64 << 20;

/// Messages of this many bytes or more go compressed (permessage-deflate), each by itself, where both sides offer it:
/// a player's record, 190 KB of JSON from the first stages on, is 12 KB so, which a line of a few kilobytes a second
/// carries within a call. A smaller message, a sign-in's secret among them, goes as it is.
constexpr size_t kCompressedFromBytes = 1024;
/// The window that a side compresses its messages with, 2^10 bytes: a record is a tenth larger than with the widest,
/// and each connection's compressor holds a few kilobytes rather than a hundred and more.
constexpr int kCompressionWindowBits = 10;

/// The deepest that an answer's lists and maps nest in one another: a node read holds the rows below it, whose paths
/// have at most 64 steps and whose values nest at most 65 deep, inside the answer's own map. A game refuses a deeper
/// message unparsed.
constexpr int kMaxAnswerDepth = 1 + 64 + 65;

/// The longest name of a provider's account that a sign-in or a link may give, in UTF-8 bytes.
constexpr size_t kMaxAccountBytes = 64;

/// The highest channel of a week that a `join` names or is answered: a board's path gives it in six digits at most.
constexpr uint64_t kMostChannels = 999'999;

/// What a game that cannot send a WebSocket ping (a browser's page) sends a server that has been quiet, to hear that
/// the line still reaches it: the unsubscription of a path that no game watches, which every server answers at once
/// from the connection's own list, without its database, and counts among the connection's requests. A game numbers
/// its own requests from 1, so the answer to this one, of id 0, is none that it waits for.
constexpr std::string_view kKeepAlive = R"({"id":0,"op":"unsubscribe","path":"maintenance_live/keep_alive"})";

/// What an answer's "kind" says about a refusal: a request that can never succeed, one that the rules refuse, one that
/// broke a limit and may be tried again later, and a fault of the server or of the database behind it.
constexpr std::string_view kInvalid = "invalid";
constexpr std::string_view kRefused = "refused";
constexpr std::string_view kLimit = "limit";
constexpr std::string_view kUnavailable = "unavailable";
/// The connection asked more often than its share: a game waits a moment and asks again.
constexpr std::string_view kSlowDown = "slow_down";
/// Set beside a refused `hello` whose user the world does not hold at all, as a world restored from a dump made before
/// the user's sign-up: no device can sign in as that user any more, where a device whose secret alone is refused may
/// have been left by an account that plays on elsewhere.
constexpr const char* kUnknownUser = "unknown_user";

}  // namespace bf::platform::server_protocol
