/*
 * Builds an event that carries a currency change. The shared event fields are set first, then the
 * three of its own, and FillFields runs last, when the caller's values are in place.
 */
#include "sdk/data/TransactionPayload.h"

namespace Vestrel {

TransactionPayload::TransactionPayload(std::string eventName, int level, std::string levelName, int64_t levelTime,
                                       std::string transactionSource, int64_t transactionAmount, int64_t remain,
                                       std::optional<Params> parameters) {
    Set(ActivityKind::Event, std::move(eventName), level, std::move(levelName), levelTime, std::move(parameters));
    source = std::move(transactionSource);
    amount = transactionAmount;
    remainAmount = remain;
    FillFields();
}

// Overridden so that WriteJson gets this class's type and its field list.
std::string TransactionPayload::ToJson() const { return WriteJson(*this); }

}  // namespace Vestrel
