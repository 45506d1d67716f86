/*
 * Counts update steps and lets the optional callback, given value and total, answer whether to
 * continue.
 */
#include <KOVACoreProgressBar.h>

#include <utility>

KOVACoreProgressBar::KOVACoreProgressBar(long min, long total, std::function<bool (long, long)> callback)
    : value(min), total(total), callback(std::move(callback)) {}

bool KOVACoreProgressBar::update() {
    ++value;
    return callback ? callback(value, total) : true;
}
