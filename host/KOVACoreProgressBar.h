#pragma once

#include <exception>
#include <functional>

// Reports the progress of a long task to a callback that may ask to stop.
class KOVACoreProgressBar {
public:
    // Thrown by whoever finds update() answering false. Defined here in full, so every library
    // that includes this header builds it.
    class ProgressCancelException : public std::exception {
    public:
        const char* what() const noexcept override { return "KovaCoreProgressBar canceled"; }
    };

    // Starts at min, out of total. An empty callback never asks to stop.
    KOVACoreProgressBar(long min, long total, std::function<bool (long, long)> callback);

    // Advances by one and calls the callback with (value, total); returns its answer, false
    // meaning stop. The value may pass total; the bar does not check.
    bool update();

    long getValue() const { return value; }
    long getTotal() const { return total; }

private:
    long value;
    long total;
    std::function<bool (long, long)> callback;
};
