#pragma once

namespace bf::log {

/// Gives each standard stream that the program was started without (a launcher or a shell's `>&-` may close them)
/// the null device, before the program opens anything. A file opened first would otherwise take the stream's number,
/// and what is written to the stream, the log or the driver's answers, would land in that file: the data folder's
/// lock, a record being saved, or a connection of the game server.
void OpenClosedStandardStreams();

/// Lets a write to a pipe whose reader has gone fail as any failed write does, where the system would end the program:
/// a log taken by a launcher or a terminal that stops reading it must not end the game with it.
void OutliveGoneReaders();

}  // namespace bf::log
