// The fixed tables of the sale-day customers: the model and starting budget of each customer type, the
// liking of each type for each item, the purchase modifier of each item, and the customer movement values.
#pragma once

#include <cstdint>

namespace customer {

constexpr float kStep = 0.05f;  // world units per tick
constexpr int kMaxTargets = 5;
constexpr int kTutorialType = 99;

// Liking -2 to 2 of a customer type for an item id (0 for ids outside 124-204 and for the tutorial customer).
int Liking(int visitorType, int item);
// Added to the purchase roll for the item on the place.
int ItemModifier(int item);

// The model file and budget of a type; types 11 and 12 choose between two figures by one random number
// (`draw`), the others ignore it.
struct TypeValues {
  const char* model;
  int32_t budget;
};
TypeValues TypeOf(int visitorType, uint32_t draw);
// True for the types whose figure takes a random draw.
inline bool TypeDraws(int visitorType) { return visitorType == 11 || visitorType == 12; }

// The 16 figure files the visitor manager preloads.
extern const char* const kModelFiles[16];

}  // namespace customer
