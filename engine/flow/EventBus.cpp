/*
 * Converts a published record to JSON for the observer; without a to_json the object stays empty.
 */
#include "engine/flow/EventBus.hpp"

#include <nlohmann/json.hpp>

namespace atelier {
void EventBus::M_observe(std::string_view type, const void* record, FieldsFn fields) {
    nlohmann::json j = nlohmann::json::object();
    if (fields) fields(record, j);
    m_state->observer(type, j);
}
} // namespace atelier
