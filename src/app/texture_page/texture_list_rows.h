// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <set>

class QListWidget;
class QPainter;
class QModelIndex;
class QRect;

namespace quill::app {

// Rows of the texture list whose texture holds an unsaved import carry this
// role set to true; their text stays the texture's name.
inline constexpr int kUnsavedImportRole = 0x0100 + 1; // Qt::UserRole + 1

// Rows of the texture list whose texture differs in the compared file carry
// this role set to true.
inline constexpr int kTextureDiffersRole = 0x0100 + 2; // Qt::UserRole + 2

// Marks exactly `rows` as holding unsaved imports.
void markTextureRows(QListWidget& list, const std::set<int>& rows);
// Marks exactly `rows` as differing in the compared file.
void markDifferingTextureRows(QListWidget& list, const std::set<int>& rows);

// Shows only the rows whose name contains `part`, ignoring case (all rows for
// an empty text). Rows keep their places, so a row still stands for the same
// index entry. When the current row is hidden, the first shown row becomes
// current, or none when no row matches.
void filterTextureRows(QListWidget& list, const QString& part);

// Writes a row's name: a row with an unsaved import in italics and the
// changed-cell colour, with a bullet at its right end; a row that differs in
// the compared file on the compared-cell colour, with a "≠" left of the bullet.
void drawTextureRowText(QPainter& painter, const QRect& rect, const QModelIndex& index, bool selected);

} // namespace quill::app
