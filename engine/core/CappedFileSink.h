#pragma once
// The log file's sink: every line is written at once (a killed run keeps its story), through the checked
// writes of FileWrite.h, and the file can never crowd out the saves that share its folder:
//  - it stops at MaxBytes (one note says so; later lines reach the console only), so this run's file
//    and the previous run's ".1" together stay under two caps;
//  - it stops once the disk has less than ReserveBytes free, and removes the previous run's ".1", so
//    the last space goes to the saves;
//  - it stops for good after a failed write (a full disk), rather than retrying line after line;
//  - a save that finds the disk full can have the log's space (GiveUpSpace).
#include <spdlog/sinks/base_sink.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace engine::log {

class CappedFileSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr uint64_t DefaultMaxBytes = 1024 * 1024;
    static constexpr uint64_t DefaultReserveBytes = 16 * 1024 * 1024;
    // Free bytes on the disk holding `path`; the default asks the system.
    using FreeSpace = std::function<uint64_t(const std::string& path)>;

    // Opens `path` (emptied when `truncate`); throws spdlog_ex when it cannot.
    CappedFileSink(std::string path, bool truncate, uint64_t maxBytes = DefaultMaxBytes,
                   uint64_t reserveBytes = DefaultReserveBytes, FreeSpace freeSpace = {});
    ~CappedFileSink() override;

    bool Stopped() const { return _stopped; }
    // Empties this run's file and removes the previous run's, for a save that found the disk full, and
    // stops the file. True when any space was given back.
    bool GiveUpSpace();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    void Stop(const std::string& why);

    std::string _path;
    int _fd = -1;
    uint64_t _size = 0;
    uint64_t _maxBytes, _reserveBytes;
    uint64_t _checkedFreeAt = 0; // file size at the last look at the free space
    bool _freeChecked = false;
    FreeSpace _freeSpace;
    bool _stopped = false;
};

} // namespace engine::log
