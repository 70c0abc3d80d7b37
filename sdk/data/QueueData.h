/*
 * Turns the queue file's record to and from JSON, one Request at a time through Request's own
 * converters. Writing rebuilds the object from nothing, and reading wants an object at the top.
 */
#pragma once
#include <stdexcept>
#include <vector>

#include "sdk/data/Request.h"

namespace Vestrel {

// The queue file's record, "VestrelDataQueue.json".
struct QueueData {
    std::vector<Request> queue;
};

template <typename BasicJson>
void to_json(BasicJson& json, const QueueData& q) {
    json = BasicJson::object();
    // Made before the loop, so an empty queue is written as [] and not left out.
    json["queue"] = BasicJson::array();
    for (const auto& r : q.queue) json["queue"].push_back(r);
}

template <typename BasicJson>
void from_json(const BasicJson& json, QueueData& q) {
    if (!json.is_object()) throw std::invalid_argument("QueueData is read from an object");
    // An absent or null list leaves q.queue as it was.
    if (auto it = json.find("queue"); it != json.end() && !it->is_null()) it->get_to(q.queue);
}

}  // namespace Vestrel
