/*
 * Turns a comma-separated list of event numbers and inclusive ranges into a sorted vector without
 * repeats. number checks each piece, and parseEventList splits the list, expands ranges and sorts;
 * for example "3,1-2,2" gives 1, 2, 3. Every failure comes back as a message naming the bad item
 * rather than as an exception.
 */
#include "EventList.h"

#include <algorithm>
#include <charconv>

namespace frames {
namespace {

// Far more events than anyone plays headless (about 17 hours of the timer).
constexpr std::int64_t kMaxEvent = 1'000'000;

// The whole text must parse, and the value must lie in 0 to kMaxEvent; the error message quotes
// the whole item.
std::expected<std::int64_t, std::string> number(std::string_view text, std::string_view item) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > kMaxEvent)
        return std::unexpected("bad event \"" + std::string(item) + "\": expected a number from 0 to " +
                               std::to_string(kMaxEvent));
    return value;
}

} // namespace

std::expected<std::vector<std::int64_t>, std::string> parseEventList(std::string_view list) {
    std::vector<std::int64_t> events;
    if (list.empty()) return std::unexpected(std::string("the event list is empty"));
    std::size_t start = 0;
    // Using <= lets a trailing comma yield an empty last item, so "1," fails just like ",1".
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, comma - start);
        // Only the first dash splits: in "1-2-3" the end text "2-3" fails because parsing stops
        // before its dash.
        const std::size_t dash = item.find('-');
        auto first = number(item.substr(0, dash), item);
        if (!first) return std::unexpected(first.error());
        std::int64_t last = *first;
        if (dash != std::string_view::npos) {
            auto end = number(item.substr(dash + 1), item);
            if (!end) return std::unexpected(end.error());
            if (*end < *first) return std::unexpected("bad range \"" + std::string(item) + "\": it runs backwards");
            last = *end;
        }
        if (last - *first > kMaxEvent) return std::unexpected("bad range \"" + std::string(item) + "\": too long");
        // A range adds every event in it: "100-110" adds 11 numbers.
        for (std::int64_t e = *first; e <= last; ++e) events.push_back(e);
        start = comma + 1;
    }
    // Sorting and then unique remove the repeats that overlapping items leave, such as "1-5,3".
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    return events;
}

} // namespace frames
