#pragma once
// One level of a furniture group: the template that stands for it, the slot it stands in and what
// it costs.
#include <string>

namespace atelier {
struct SingleFurniture {
    std::string m_ResName;
    int m_Location = 0; // slot of the group, 0..3
    int m_Price = 0;    // coins; a negative price is only ever paid with an advertisement
};
} // namespace atelier
