#pragma once
// The option records of the analysis procedures, as their dialogs fill them: the clique and
// independent-set lists, the hierarchy ranking and the small-world colouring.

#include "model/network.h"

namespace zelt {

inline constexpr int kMinTargetSize = 3;
inline constexpr int kMaxTargetSize = 250;
inline constexpr int kMinListLines = 50;
inline constexpr int kMaxListLines = 600;
inline constexpr int kListLineStep = 50;

enum class SizeCondition { Equal = 1, AtLeast = 2, AtMost = 3 };
enum class ListSortKey { BySize = 0, ByWeight = 1, None = 2 };

struct DensityListOptions {
    int targetSize = 10;
    int lineLimit = kMinListLines;
    SizeCondition condition = SizeCondition::Equal;
    ListSortKey sortKey = ListSortKey::BySize;
};

// The lowest target size the dialog offers for n points: min(3, n).
inline int MinTargetSize(int n) { return n < kMinTargetSize ? n : kMinTargetSize; }

inline constexpr int kMinHierarchyIterations = 50;
inline constexpr int kMaxHierarchyIterations = 5000;
inline constexpr int kHierarchyIterationStep = 50;
inline constexpr int kHierarchyAccuracyLevels = 5;

// The three colours and the two percentages shared by the ranking and the small-world colouring.
struct BandColours {
    Colour top = 0x00FF00;    // lime
    Colour bottom = 0x0000FF; // red
    Colour middle = 0xC0C0C0; // silver
    int topPercent = 10;
    int bottomPercent = 10;
};

struct HierarchyOptions {
    int iterationLimit = 500;
    int accuracyLevel = 1;
    BandColours colours;
};

inline constexpr int kMinSmallWorldDecimals = 1;
inline constexpr int kMaxSmallWorldDecimals = 6;

enum class SmallWorldMeasure { MeanDistance = 1, Clustering = 2, Degree = 3 };

struct SmallWorldOptions {
    SmallWorldMeasure measure = SmallWorldMeasure::MeanDistance;
    BandColours colours; // top = centre, bottom = periphery
    bool hideResult = false;
    int decimals = 2;
    bool assignWeights = true;
};

} // namespace zelt
