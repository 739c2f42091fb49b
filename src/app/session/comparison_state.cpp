// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/comparison_state.h"

#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "document/patch.h"
#include "language/shown_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>

namespace quill::app {

namespace {

QString cannotCompareText(const QString& path, const QString& why)
{
    // The class's own context is used, so this message is translated together with the class's
    // tr() texts.
    return QCoreApplication::translate("quill::app::ComparisonState", "Cannot compare with %1:\n\n%2")
        .arg(QFileInfo(path).fileName(), why);
}

} // namespace

ComparisonState::ComparisonState(EditorSession& session, QObject* parent) : QObject(parent), session_(session)
{
    // Opening or closing a file ends the comparison, so the other file is never compared with a
    // document it was not chosen for.
    connect(&session_, &EditorSession::opened, this, &ComparisonState::stop);
    connect(&session_, &EditorSession::closed, this, &ComparisonState::stop);
    // Every step pushed, undone or redone; typing counts once its edit ends.
    connect(&session_.undoStack(), &QUndoStack::indexChanged, this, &ComparisonState::refresh);
    // Tables read again or textures reloaded change what differs without any undo step, so these
    // trigger a new comparison too.
    for (auto change : {&EditorSession::tablesReset, &EditorSession::texturesReset})
        connect(&session_, change, this, &ComparisonState::refresh);
    connect(&session_, &EditorSession::texturesChanged, this, &ComparisonState::refresh);
    // A save can change the bytes that are compared, so the differences are worked out again after
    // it.
    connect(&session_, &EditorSession::saved, this, &ComparisonState::refresh);
}

ComparisonState::~ComparisonState() = default;

bool ComparisonState::compareWith(const QString& path)
{
    // While a save is running, the document is not compared, and nothing changes.
    if (!session_.isOpen() || session_.isSaving())
        return false;
    // The other file is read with the same Settings.ini as the open one, so both lay out their
    // grids alike.
    auto other = std::make_unique<document::Document>(session_.document().settingsPath());
    const document::LoadResult loaded = other->open(toPath(path));
    if (!loaded.ok()) {
        session_.channel().showMessage(cannotCompareText(path, language::shownText(loaded.text())));
        return false;
    }
    try {
        // compareWith throws PatchError when diff refuses the pair, as for files of different work
        // modes.
        comparison_ = session_.compareWith(*other);
    } catch (const document::PatchError& error) {
        session_.channel().showMessage(cannotCompareText(path, language::shownError(error)));
        return false;
    }
    // The state changes only after reading and comparing have both succeeded, so a failed attempt
    // leaves any earlier comparison in place.
    other_ = std::move(other);
    otherPath_ = path;
    emit changed();
    return true;
}

void ComparisonState::stop()
{
    if (!isComparing())
        return;
    other_.reset();
    otherPath_.clear();
    comparison_ = document::Comparison();
    emit changed();
}

void ComparisonState::refresh()
{
    // Change signals keep coming when no comparison is running and are ignored then.
    if (!isComparing())
        return;
    if (!session_.isOpen()) {
        stop();
        return;
    }
    try {
        comparison_ = session_.compareWith(*other_);
    } catch (const std::exception& error) {
        // The message is built before stop(), which clears otherPath_ and would leave the file
        // name empty.
        const QString text = tr("The comparison with %1 has ended:\n\n%2")
                                 .arg(QFileInfo(otherPath_).fileName(), language::shownError(error));
        // Listeners get changed() and see no comparison before the message is shown.
        stop();
        session_.channel().showMessage(text);
        return;
    }
    emit changed();
}

bool ComparisonState::isOpenGame(GridRef grid) const
{
    // A grid of the other game has no counterpart in the comparison, so it never shows
    // differences.
    return isComparing() && session_.isOpen() && tables::gameOf(session_.document().workMode()) == grid.game;
}

const document::CellChange* ComparisonState::difference(GridRef grid, tables::CellPosition cell) const
{
    return isOpenGame(grid) ? comparison_.cell(grid.kind, cell) : nullptr;
}

bool ComparisonState::textureDiffers(textures::Dictionary dictionary, std::uint32_t index) const
{
    // Textures are not limited by game; only isComparing() is checked.
    return isComparing() && comparison_.textureDiffers(dictionary, index);
}

bool ComparisonState::takeFromOther(GridRef grid, std::span<const tables::CellPosition> chosen)
{
    if (!isOpenGame(grid))
        return false;
    std::vector<CellChange> changes;
    for (tables::CellEdit& edit : comparison_.takeFromOther(session_.document(), grid.kind, chosen))
        changes.push_back({edit.cell, std::move(edit.oldText), std::move(edit.newText)});
    if (changes.empty())
        return false;
    // The change goes through the undo stack, whose indexChanged signal then makes refresh()
    // compare again.
    session_.changeCells(grid, std::move(changes), tr("Take from other file"));
    return true;
}

} // namespace quill::app
