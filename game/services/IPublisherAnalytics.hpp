#pragma once
// The seam to the analytics of the publisher kit: named events with parameters.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace atelier {
class IPublisherAnalytics {
public:
    using Parameters = std::map<std::string, nlohmann::json>;

    virtual ~IPublisherAnalytics() = default;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
};
} // namespace atelier
