// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/batch_import.h"

#include "dtz/file_io.h"
#include "dtz/file_name.h"
#include "textures/texture_browser.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace quill::document {
namespace {

namespace fs = std::filesystem;
using textures::Dictionary;
using textures::TextureEntry;

// Copies the dictionary's name for messages and for the name of its subfolder.
std::string dictionaryText(Dictionary dictionary)
{
    return std::string(textures::dictionaryName(dictionary));
}

struct DictionaryFolder {
    Dictionary dictionary;
    fs::path folder;
};

// When request.dictionary is set, the folder itself is that dictionary's only folder. Otherwise
// each subfolder named after a dictionary is taken, in kDictionaries order. A failed is_directory
// counts as absent. A missing folder, or one with no dictionary subfolder, adds a problem and
// gives an empty list.
std::vector<DictionaryFolder> dictionaryFolders(const BatchRequest& request, std::vector<text::UserText>& problems)
{
    std::error_code error;
    if (!fs::is_directory(request.folder, error)) {
        problems.emplace_back(USER_TEXT("document", "The folder %1 does not exist."), dtz::utf8Path(request.folder));
        return {};
    }
    if (request.dictionary)
        return {{*request.dictionary, request.folder}};
    std::vector<DictionaryFolder> folders;
    for (Dictionary dictionary : textures::kDictionaries) {
        const fs::path folder = request.folder / dictionaryText(dictionary);
        if (fs::is_directory(folder, error))
            folders.push_back({dictionary, folder});
    }
    if (folders.empty())
        problems.emplace_back(
            USER_TEXT("document", "The folder %1 holds none of the dictionary folders hud, generic, particle, fonts "
                                  "and menu."),
            dtz::utf8Path(request.folder));
    return folders;
}

// The .tm2, .png and .bmp files of a folder, by name; other files are not looked at.
std::vector<fs::path> textureFiles(const fs::path& folder, std::vector<text::UserText>& problems)
{
    std::vector<fs::path> files;
    std::error_code error;
    // The shared error_code ends the loop at the first failure, including one from
    // is_regular_file. Files found before it are kept, and the failure is reported once.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && textures::textureFileKind(it->path()))
            files.push_back(it->path());
    if (error)
        problems.emplace_back(USER_TEXT("document", "The folder %1 cannot be read: %2."), dtz::utf8Path(folder),
                              error.message());
    // Sorted by path, so files are planned and reported in name order, and the first of two files
    // for one level is the one that claims it.
    std::sort(files.begin(), files.end());
    return files;
}

// One texture level of a dictionary.
struct Target {
    // The position in index.entries. The defaulted ordering compares entry first, then page; it
    // keys `claimed` and sorts the plan.
    std::size_t entry = 0;
    textures::MipPage page;
    auto operator<=>(const Target&) const = default;
};

// Every file name a full export gives the dictionary's levels, in each kind,
// with the levels it may stand for (more than one when names collide, as "a"
// page 1 and "a_1").
std::map<std::string, std::vector<Target>> exportedNames(const textures::TextureIndex& index)
{
    // A name lists every level whose exported name in any kind equals it. A collision therefore
    // shows as a vector of more than one Target.
    std::map<std::string, std::vector<Target>> names;
    for (std::size_t i = 0; i < index.entries.size(); ++i) {
        const TextureEntry& entry = index.entries[i];
        for (std::uint32_t number = 0; number < textures::pageCount(entry); ++number) {
            const auto page = textures::MipPage::fromPage(number);
            for (textures::TextureFileKind kind : textures::kTextureFileKinds)
                names[textures::textureFileName(entry.name, page, kind)].push_back({i, page});
        }
    }
    return names;
}

// The name as an export would have written it: the extension in lower case.
std::string exportedSpelling(const fs::path& file)
{
    // textureFiles kept only files with a texture kind, so the dereference holds. The stem keeps
    // its letter case; only the extension takes the spelling an export uses.
    return file.stem().string() + std::string(textures::extensionOf(*textures::textureFileKind(file)));
}

text::UserText levelText(const std::string& texture, textures::MipPage page)
{
    return text::UserText(USER_TEXT("document", "\"%1\" page %2"), texture, page.page());
}

struct PlannedFile {
    fs::path file;
    Target target;
};

// Matches the files to texture levels; a file that fits none, or more than one,
// or a level named by two files, is a problem.
std::vector<PlannedFile> planFiles(const std::vector<fs::path>& files, const textures::TextureIndex& index,
                                   Dictionary dictionary, std::vector<text::UserText>& problems)
{
    // `claimed` maps each level to the first file that named it. A second file for that level is
    // rejected, and the problem names the first file.
    const auto names = exportedNames(index);
    std::map<Target, fs::path> claimed;
    std::vector<PlannedFile> planned;
    for (const fs::path& file : files) {
        const std::string name = dtz::utf8Path(file);
        const auto it = names.find(exportedSpelling(file));
        if (it == names.end()) {
            problems.emplace_back(USER_TEXT("document", "%1: no texture page of the %2 dictionary has this name."),
                                  name, dictionaryText(dictionary));
            continue;
        }
        if (it->second.size() > 1) {
            // The candidate levels are joined pairwise, which gives "X or Y or Z" for three.
            text::UserText levels;
            for (const Target& target : it->second) {
                const text::UserText level = levelText(index.entries[target.entry].name, target.page);
                levels = levels.empty() ? level : text::UserText(USER_TEXT("document", "%1 or %2"), levels, level);
            }
            problems.emplace_back(USER_TEXT("document", "%1: the name fits %2; import it on its own."), name, levels);
            continue;
        }
        const Target target = it->second.front();
        if (const auto [other, added] = claimed.emplace(target, file); !added) {
            problems.emplace_back(USER_TEXT("document", "%1: %2 is meant for the same texture page."), name,
                                  dtz::utf8Path(other->second));
            continue;
        }
        planned.push_back({file, target});
    }
    // Pages in order, so a file for a smaller level wins over a level rebuilt from a larger one.
    std::sort(planned.begin(), planned.end(),
              [](const PlannedFile& a, const PlannedFile& b) { return a.target < b.target; });
    return planned;
}

// The dictionary as it stands in the document: a packed dictionary the
// document holds with its unsaved imports, any other read afresh from the image copy.
bool openDictionary(const Document& document, Dictionary dictionary, BatchImport& batch,
                    textures::TextureBrowser& browser)
{
    // A held copy is used only for a packed dictionary that opened, so its unsaved imports are
    // built upon. Every other dictionary is read from batch.image, which is a copy of the
    // document's image.
    if (std::optional<textures::TextureBrowser> held = document.heldDictionary(dictionary);
        held && textures::isPacked(dictionary) && !held->refused) {
        browser = std::move(*held);
        return true;
    }
    try {
        textures::showDictionary(browser, batch.image, document.workMode(), dictionary);
    } catch (const textures::TextureError& error) {
        batch.problems.push_back(text::errorText(error));
        return false;
    }
    // A refused dictionary becomes one problem for its whole folder, and none of its files are
    // planned.
    if (browser.refused) {
        batch.problems.emplace_back(
            USER_TEXT("document", "The %1 dictionary cannot be opened (%2); its files cannot be imported."),
            dictionaryText(dictionary), textures::refusedRow());
        return false;
    }
    return true;
}

void importFile(const PlannedFile& planned, const textures::TextureIndex& index, std::span<std::uint8_t> stream,
                Dictionary dictionary, const Document& document, const BatchRequest& request, BatchImport& batch)
{
    const std::string name = dtz::utf8Path(planned.file);
    const TextureEntry& entry = index.entries[planned.target.entry];
    try {
        // A file that fails adds a problem and the loop goes on, so one run collects every problem
        // of the batch. Only a texture error is prefixed with the file's name.
        const auto bytes = dtz::readWholeFile(planned.file);
        const auto import =
            textures::importTextureFile(stream, *textures::textureFileKind(planned.file), bytes, document.workMode(),
                                        entry, planned.target.page, entry.swizzled, request.options);
        batch.imported.push_back({dictionary, entry.name, planned.target.page, planned.file,
                                  textures::importSummary(import, entry.bitsPerPixel)});
    } catch (const dtz::FileError& error) {
        batch.problems.push_back(text::errorText(error));
    } catch (const textures::TextureError& error) {
        batch.problems.emplace_back(USER_TEXT("document", "%1: %2"), name, text::errorText(error));
    }
}

void prepareDictionary(const Document& document, const DictionaryFolder& folder, const BatchRequest& request,
                       BatchImport& batch)
{
    const std::vector<fs::path> files = textureFiles(folder.folder, batch.problems);
    textures::TextureBrowser browser;
    if (files.empty() || !openDictionary(document, folder.dictionary, batch, browser))
        return;
    // Counts the imports made so far, so repacking happens only when this dictionary gained at
    // least one.
    const std::size_t before = batch.imported.size();
    dtz::ByteStream& stream = textures::textureStream(browser, batch.image);
    for (const PlannedFile& planned : planFiles(files, browser.index, folder.dictionary, batch.problems))
        importFile(planned, browser.index, stream.bytes(), folder.dictionary, document, request, batch);
    if (!textures::isPacked(folder.dictionary) || batch.imported.size() == before)
        return;

    // A packed dictionary goes back into the image copy as Save would put it.
    const textures::PackedSave packed = textures::packShownDictionary(browser, document.workMode());
    // A packed result that does not fit is a problem, and such a batch is never committed.
    if (!packed.fits()) {
        batch.problems.emplace_back(USER_TEXT("document", "The %1 dictionary: %2"), dictionaryText(folder.dictionary),
                                    packed.tooLargeText());
        return;
    }
    // The packed bytes go into the image copy, and the inflated stream is kept so that commit can
    // hand it to the document's browser.
    textures::storePackedDictionary(packed, batch.image);
    batch.packed.insert_or_assign(folder.dictionary, std::move(browser.inflatedDictionary));
}

} // namespace

std::vector<text::UserText> BatchImport::summary() const
{
    std::vector<text::UserText> lines;
    // Counts are taken per dictionary in kDictionaries order, so dictionaries without imports get
    // no line.
    for (Dictionary dictionary : textures::kDictionaries) {
        const auto count = std::count_if(imported.begin(), imported.end(),
                                         [&](const ImportedFile& file) { return file.dictionary == dictionary; });
        if (count > 0)
            lines.emplace_back(USER_TEXT("document", "%1: %2 file(s) imported"), dictionaryText(dictionary), count);
    }
    for (const ImportedFile& file : imported)
        lines.emplace_back(USER_TEXT("document", "%1 -> %2 %3: %4"), dtz::utf8Path(file.file),
                           dictionaryText(file.dictionary), levelText(file.texture, file.page), file.outcome);
    return lines;
}

BatchImport prepareBatchImport(const Document& document, const BatchRequest& request)
{
    BatchImport batch;
    if (!document.isOpen()) {
        batch.problems.emplace_back(USER_TEXT("document", "No file is open."));
        return batch;
    }
    const std::vector<DictionaryFolder> folders = dictionaryFolders(request, batch.problems);
    // The image is copied before any dictionary is worked on, so every import edits the copy and
    // the document stays as it was.
    batch.image = dtz::ByteStream(document.image().bytes());
    for (const DictionaryFolder& folder : folders)
        prepareDictionary(document, folder, request, batch);
    // The "nothing found" problem is added only when no other problem was reported.
    if (batch.problems.empty() && batch.imported.empty())
        batch.problems.emplace_back(USER_TEXT("document", "No .tm2, .png or .bmp file of a texture was found in %1."),
                                    dtz::utf8Path(request.folder));
    return batch;
}

void commitBatchImport(Document& document, BatchImport& batch)
{
    if (!batch.ok())
        throw std::logic_error("a batch with problems is not applied");
    // std::exchange moves the image and streams out and leaves them empty in the batch; problems
    // and imported stay for summary().
    document.adoptTextureEdits(std::exchange(batch.image, {}), std::exchange(batch.packed, {}));
}

BatchImport importFolder(Document& document, const BatchRequest& request)
{
    BatchImport batch = prepareBatchImport(document, request);
    // The batch is committed only when it has no problems.
    if (batch.ok())
        commitBatchImport(document, batch);
    return batch;
}

} // namespace quill::document
