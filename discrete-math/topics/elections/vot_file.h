#pragma once
// The elections file ".vot": the common document block (kind 6561, the graph kind, version 6), a block
// of 50 int32 (candidates, stored point count, agenda, the five section flags, voter total), the n!
// ballot counts in lexicographic order of the orders, the place points, the six letters and the notes.
// The majority digraph is not stored.
//
// The reader checks every value before it uses it and fills a copy: a bad file changes nothing.

#include <cstdint>

#include <QString>

#include "framework/document_codec.h"
#include "topics/elections/elections_model.h"

class QIODevice;

namespace kest {

inline constexpr int32_t VotFileVersion = 6;
inline constexpr int VotBlockWords = 50;
inline constexpr int VotStoredPoints = 6;

// Codes: 0, 6 (more than six stored points: the counts are replaced by a random electorate of the
// stored total, the rest is read), 11 (refused; also such a file whose stored total is above
// VotRandomTotalLimit, so reading never makes a long draw), 12 (not saved).
inline constexpr int32_t VotRandomTotalLimit = 1000000;
inline constexpr int VotCodeRandomised = 6;
inline constexpr int VotCodeCannotOpen = 11;
inline constexpr int VotCodeCannotSave = 12;

// The body after the common block; false on a write error.
bool WriteVotBody(QIODevice &device, const ElectionsModel &model, const QString &notes);
// Reads a body into model (a copy the caller may drop) and notes: 0, 6 or 11. The voter total is the
// sum of the counts; the tallies are made.
int ReadVotBody(QIODevice &device, ElectionsModel &model, QString &notes);

// Whole files. Saving commits only a wholly written file (the old one stays on failure). Loading
// replaces look, model and notes only on 0 or 6; the dropped state ends and the data count as unchanged.
int SaveVotFile(const QString &path, const TDocLook &look, const ElectionsModel &model, const QString &notes);
int LoadVotFile(const QString &path, TDocLook &look, ElectionsModel &model, QString &notes);

}  // namespace kest
