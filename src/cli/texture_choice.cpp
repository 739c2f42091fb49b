// SPDX-License-Identifier: GPL-3.0-or-later
#include "texture_choice.h"

#include "cli_document.h"
#include "cli_text.h"

#include "language/shown_text.h"
#include "textures/texture_error.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace quill::cli {

using textures::Dictionary;
using textures::TextureEntry;

namespace {

// The texture named by --texture NAME (its first row) or --index N; nullptr, reported, when there is none.
const TextureEntry* chooseTexture(const Arguments& arguments, const document::Document& document, Dictionary dictionary,
                                  Io io)
{
    const auto name = arguments.value("--texture");
    const auto& entries = document.textures().index.entries;
    if (name) {
        // When several textures share a name, the first one in the index wins.
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const TextureEntry& e) { return e.name == *name; });
        if (it != entries.end())
            return &*it;
        io.err << translated(QT_TRANSLATE_NOOP("cli", "The %1 dictionary has no texture named \"%2\"."),
                             dictionaryText(dictionary), *name)
               << '\n';
        return nullptr;
    }
    // With neither option given, this reads index 0 and picks the first texture;
    // requireOneTextureChoice is what refuses that case.
    const std::uint32_t index = parseCount(arguments.value("--index"), "--index");
    // An empty dictionary fails here for every index and is reported as having 0 textures.
    if (index < entries.size())
        return &entries[index];
    io.err << translated(QT_TRANSLATE_NOOP("cli", "The %1 dictionary has %2 textures; there is no index %3."),
                         dictionaryText(dictionary), entries.size(), index)
           << '\n';
    return nullptr;
}

} // namespace

Dictionary parseDictionary(const std::string& name)
{
    // Any name the textures module does not know becomes a usage error, which shows the five valid
    // names.
    const auto dictionary = textures::dictionaryFromName(name);
    if (!dictionary)
        throw UsageError(
            translated(QT_TRANSLATE_NOOP("cli", "unknown dictionary '%1' (hud, generic, particle, fonts or menu)"),
                       name));
    return *dictionary;
}

std::uint32_t parseCount(const std::optional<std::string>& text, const std::string& option)
{
    // An absent option counts as 0, so the result alone cannot tell "not given" from "0".
    if (!text)
        return 0;
    std::uint32_t value = 0;
    // from_chars takes digits only. A sign, a leading blank, trailing text or a value above
    // 4294967295 all throw, for example "-1", " 5" or "12x".
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "%1 needs a number from 0 on, not '%2'"), option, *text));
    return value;
}

std::string dictionaryText(Dictionary dictionary)
{
    return std::string(textures::dictionaryName(dictionary));
}

bool showDictionary(document::Document& document, Dictionary dictionary, Io io)
{
    // Only a TextureError from selecting is reported and turned into false; other exceptions pass
    // up to the caller.
    try {
        document.selectDictionary(dictionary);
    } catch (const textures::TextureError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return false;
    }
    // A refused dictionary is selected without throwing, so it is checked separately and reported
    // with the refused row's text.
    if (document.textures().refused) {
        io.err << language::shownBytes(textures::refusedRow()) << '\n';
        return false;
    }
    const textures::TextureIndex& index = document.textures().index;
    // Any end other than reaching the head means the walk stopped early. The command still goes on
    // with the partial list and returns true.
    if (index.end != textures::WalkEnd::Head)
        io.err << translated(QT_TRANSLATE_NOOP("cli", "warning: the list of the %1 dictionary is damaged; the textures "
                                                      "before the damage are listed"),
                             dictionaryText(dictionary))
               << '\n';
    return true;
}

const TextureEntry* openTexture(document::Document& document, const Arguments& arguments, Dictionary dictionary, Io io)
{
    // The first positional argument, resolved through gameLocation, names the game file.
    // openDocument prints its own load errors, so nothing more is reported here.
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io) || !showDictionary(document, dictionary, io))
        return nullptr;
    return chooseTexture(arguments, document, dictionary, io);
}

void requireOneTextureChoice(const Arguments& arguments)
{
    // Equal presence means both options or neither, and those are the two refused cases.
    if (arguments.value("--texture").has_value() == arguments.value("--index").has_value())
        throw UsageError(
            translated(QT_TRANSLATE_NOOP("cli", "name the texture with either --texture NAME or --index N")));
}

Dictionary requiredDictionary(const Arguments& arguments)
{
    const auto name = arguments.value("--dict");
    if (!name)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "missing --dict")));
    return parseDictionary(*name);
}


} // namespace quill::cli
