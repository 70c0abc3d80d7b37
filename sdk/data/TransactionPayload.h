#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/data/EventPayload.h"

namespace Vestrel {

// An event with a currency change: its source, amount and what remains.
class TransactionPayload : public EventPayload {
public:
    std::string source;
    int64_t amount = 0;
    int64_t remainAmount = 0;

    TransactionPayload() = default;
    TransactionPayload(std::string eventName, int level, std::string levelName, int64_t levelTime, std::string source,
                       int64_t amount, int64_t remainAmount, std::optional<Params> parameters);
    std::string ToJson() const override;
};
ZS_JSON_RECORD(TransactionPayload, VESTREL_EVENT_PAYLOAD_FIELDS, ZS_FIELD(source), ZS_FIELD(amount),
               ZS_FIELD(remainAmount))

}  // namespace Vestrel
