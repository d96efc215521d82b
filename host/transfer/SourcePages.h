#pragma once

#include "pagehost/ProjectStore.h"
#include "project/Variable.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace vel::host {

class HeadlessPage;

// The pages an apply shows its source's settings on. Where no text names its
// variable, the page shows the same for every target of one type: loaded once
// for the type, on a page of its own. Where one does, the page given is loaded
// for each target.
class SourcePages
{
public:
    // source must outlive this.
    SourcePages(HeadlessPage& page, const Variable& source);
    ~SourcePages();
    SourcePages(const SourcePages&) = delete;
    SourcePages& operator=(const SourcePages&) = delete;

    // A page and what it shows: the source's settings as a target gets them.
    struct Shown
    {
        HeadlessPage& page;
        const ProjectStore& store;
    };
    // The page with the source's settings for target (named name as it was
    // asked for), one kept for its type or loaded now.
    Shown showing(const Variable& target, const QString& name);

private:
    struct Page;

    // A variable's properties as the page reads them, under the type of another.
    static Variable viewOf(const Variable& properties, const QString& type);
    // The texts of every alarm that may name its variable, with target's name
    // for the placeholder; whether any held it.
    static bool fillPlaceholder(Variable& view, const QString& target);
    // The page to load anew: one made for the type while more may be made,
    // else the page given.
    Page& pageToLoad();

    HeadlessPage& m_given;
    const Variable& m_source;
    // The first on the page given; stable in memory, as each store points at its view.
    std::vector<std::unique_ptr<Page>> m_pages;
    bool m_morePages = true;
};

} // namespace vel::host
