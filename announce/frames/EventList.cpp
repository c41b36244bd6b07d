/*
 * Turns a list such as "0,5,100-110" into ascending, distinct event numbers. Items split at
 * commas, each at its first dash; every half must be a plain decimal in 0..kMaxEvent. A mark per
 * possible event removes repeats, the distinct count is checked as marks are set, and the result
 * comes from scanning the marks in order.
 */
#include "EventList.h"

#include <charconv>

namespace frames {
namespace {

std::expected<std::int64_t, std::string> number(std::string_view text, std::string_view item) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty half fails here, as from a trailing comma, "5,,6" or "7-"; trailing text, as in
    // "1-2-3" whose second half is "2-3", fails the end test.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > kMaxEvent)
        return std::unexpected("bad event \"" + std::string(item) + "\": expected a number from 0 to " +
                               std::to_string(kMaxEvent));
    return value;
}

} // namespace

std::expected<std::vector<std::int64_t>, std::string> parseEventList(std::string_view list,
                                                                     std::size_t maxEvents) {
    if (list.empty()) return std::unexpected(std::string("the event list is empty"));
    // One mark per possible event: repeats cost nothing, and the count is known as it grows.
    std::vector<bool> named(kMaxEvent + 1);
    std::size_t count = 0;
    std::size_t start = 0;
    // The bound is inclusive so the item after the last comma is read: for "1,2" the items are "1"
    // then "2", after which start is 4 and the loop ends.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        auto first = number(item.substr(0, dash), item);
        if (!first) return std::unexpected(first.error());
        std::int64_t last = *first;
        if (dash != std::string_view::npos) {
            auto end = number(item.substr(dash + 1), item);
            if (!end) return std::unexpected(end.error());
            if (*end < *first)
                return std::unexpected("bad range \"" + std::string(item) + "\": it runs backwards");
            last = *end;
        }
        for (std::int64_t e = *first; e <= last; ++e) {
            if (named[static_cast<std::size_t>(e)]) continue;
            named[static_cast<std::size_t>(e)] = true;
            // Checked on each new mark, so with maxEvents 10000 the list "0-1000000" fails at its
            // 10001st event instead of marking the whole range.
            if (++count > maxEvents)
                return std::unexpected("the event list names more than " + std::to_string(maxEvents) +
                                       " events, the most one run writes");
        }
        start = comma + 1;
    }
    std::vector<std::int64_t> events;
    events.reserve(count);
    for (std::int64_t e = 0; e <= kMaxEvent; ++e)
        if (named[static_cast<std::size_t>(e)]) events.push_back(e);
    return events;
}

} // namespace frames
