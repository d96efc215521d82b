/*
 * Checks when a page comes into being, what keeps it alive and what destroys it. Pages come from
 * the module's entry point with a count of zero, and the references that the fixture or a test
 * takes decide their end. Since a page pointer cannot be asked after destruction, the tests look
 * at the widgets left in parent, which outlive the page. A test that ends the page itself must
 * null the fixture's pointer, or the fixture's destructor would release it again.
 */
#include "tests/module/ModuleFixture.h"

#include "source/dialog/EventListener.h"

#include <QCheckBox>
#include <QTableView>
#include <QObject>

#include <string>
#include <thread>
#include <vector>

using namespace vel::variable::dialog;
using vel::test::ModuleFixture;
using vel::test::moduleGetInterface;

namespace {

// Adds a probe that works through the widgets alone, so it can be used after the page is gone. It
// needs build() first and leaves the boxes in changed states.
class PageLifecycle : public ModuleFixture
{
protected:
    // Whether the page's own slot still follows its first check box: the
    // connection goes when the page is destroyed.
    bool pageAlive()
    {
        auto boxes = parent->findChildren<QCheckBox*>();
        // Unchecking first makes the later check a real change of state, without which no signal
        // is sent. The second box is disabled by hand, so only the slot can have enabled it.
        boxes[0]->setChecked(false);
        boxes[1]->setEnabled(false);
        boxes[0]->setChecked(true); // the page's slot enables the second box
        return boxes[1]->isEnabled();
    }
};

TEST_F(PageLifecycle, IdentifiersMatchExactly)
{
    // The near misses differ in case, length or a trailing space, so a prefix or case-insensitive
    // comparison would fail here. Empty and null identifiers must give null too.
    const struct
    {
        const char16_t* id;
        bool page;
    } cases[] = {{u"vel.variable.dialog.Page", true}, {u"vel.variable.dialog.page", false},
                 {u"VEL.VARIABLE.DIALOG.PAGE", false}, {u"vel.variable.dialog.Pag", false},
                 {u"vel.variable.dialog.Page ", false}, {u"vel.variable.dialog.Page2", false},
                 {u"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        QtPage* p = moduleGetInterface()(reinterpret_cast<const vel::kor::WideChar*>(c.id));
        EXPECT_EQ(p != nullptr, c.page);
        if (p) {
            // The page starts at zero, so it takes a reference before the release that ends it.
            p->addRef();
            p->release();
        }
    }
}

TEST_F(PageLifecycle, EachCallMakesANewPageStartingAtZero)
{
    QtPage* a = moduleGetInterface()(VEL_WIDE("vel.variable.dialog.Page"));
    QtPage* b = moduleGetInterface()(VEL_WIDE("vel.variable.dialog.Page"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->addRef(), 1);
    EXPECT_EQ(b->addRef(), 1);
    a->release();
    b->release();
}

TEST_F(PageLifecycle, TheLastReleaseDestroysThePage)
{
    build();
    // build() holds the first reference, so these are the second and third. Two releases bring the
    // count back to 1, and the third one destroys the page.
    EXPECT_EQ(page->addRef(), 2);
    EXPECT_EQ(page->addRef(), 3);
    page->release();
    page->release();
    EXPECT_TRUE(pageAlive());
    page->release();
    page = nullptr;
    EXPECT_FALSE(pageAlive());
}

TEST_F(PageLifecycle, AReleaseBeforeAnyAddRefGoesBelowZero)
{
    QtPage* p = moduleGetInterface()(VEL_WIDE("vel.variable.dialog.Page"));
    // The count goes from 0 to -1 and the page stays. Two addRef calls bring it to 0 and then 1,
    // and the next release reaches zero on the way down.
    p->release();
    EXPECT_EQ(p->addRef(), 0);
    EXPECT_EQ(p->addRef(), 1);
    p->release(); // destroyed here
}

TEST_F(PageLifecycle, TheListenerIsThePageAndItsDestructorDeletesIt)
{
    build();
    ASSERT_EQ(host.registered.size(), 1u);
    EventListener* listener = host.registered[0];
    // A cross cast: the listener and QObject are separate bases of the page, so the result may
    // have another address.
    auto* object = dynamic_cast<QObject*>(listener);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->metaObject()->className(), "vel::variable::dialog::plugins::AlarmingPage");
    EXPECT_EQ(object->qt_metacast("vel::variable::dialog::plugins::AlarmingPage"), static_cast<void*>(object));
    // The name of a base must give the address of that base's part of the object, hence the
    // comparison with page and listener rather than with object.
    EXPECT_EQ(object->qt_metacast("vel::kor::RefCountedImplementation<QtPage>"), static_cast<void*>(page));
    EXPECT_EQ(object->qt_metacast("EventListener"), static_cast<void*>(listener));
    EXPECT_EQ(object->qt_metacast("QObject"), static_cast<void*>(object));
    EXPECT_EQ(object->qt_metacast("Other"), nullptr);
    // The slot sits at the class's own method offset and is the one method the class adds to its
    // bases.
    EXPECT_EQ(object->metaObject()->indexOfSlot("onOnDataChangeStateChanged(int)"),
              object->metaObject()->methodOffset());
    EXPECT_EQ(object->metaObject()->methodCount() - object->metaObject()->methodOffset(), 1);

    // This ignores the reference count, so the fixture's reference must be dropped by nulling
    // page.
    delete listener; // the listener's virtual destructor takes the whole page
    page = nullptr;
    EXPECT_FALSE(pageAlive());
}

TEST_F(PageLifecycle, NameAndCategories)
{
    page = newPage();
    const vel::kor::SharedWideString& name = page->name();
    // Comparing addresses shows that repeated calls return the same object and not equal copies.
    EXPECT_EQ(&page->name(), &name);
    EXPECT_EQ(vel::test::utf8(name.c_str()), "Alarming");
    const vel::kor::SharedWideStringList& categories = page->categories();
    EXPECT_EQ(&page->categoryNames(), &categories);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(vel::test::utf8(categories[0].c_str()), "Alarming");
    QtPage* other = newPage();
    EXPECT_EQ(&other->name(), &name); // one per module
    other->release();
}

TEST_F(PageLifecycle, QueriesAnswerTrue)
{
    build();
    EXPECT_TRUE(page->firstQuery());
    EXPECT_TRUE(page->secondQuery());
    page->load(&store);
    page->save(&store, true);
    EXPECT_TRUE(page->firstQuery());
    EXPECT_TRUE(page->secondQuery());
}

// References from many threads at once; run under ThreadSanitizer too.
TEST_F(PageLifecycle, ReferencesFromManyThreads)
{
    build();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([this] {
            // Each pair is balanced and the fixture keeps its own reference, so the count stays at
            // 1 or above. A lost update would show as an early destruction or as a count other
            // than 2 below.
            for (int i = 0; i < 100000; ++i) {
                page->addRef();
                page->release();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(page->addRef(), 2);
    page->release();
    EXPECT_TRUE(pageAlive());
}

TEST_F(PageLifecycle, MessagesAfterThePageIsGoneNameNoPage)
{
    build();
    page->load(&store);
    QAbstractItemModel* model = tableModel(0);
    ASSERT_NE(model, nullptr);
    // Both rows are enabled before the second one is given the text "HiHi", the edit that makes
    // the model send the host a message.
    model->setData(model->index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
    model->setData(model->index(1, 0), int(Qt::Checked), Qt::CheckStateRole);
    model->setData(model->index(1, 2), "HiHi");
    ASSERT_FALSE(host.messagePages.empty());
    EXPECT_EQ(host.messagePages.back(), page);

    // The model stays in parent's widget tree, so it can still be edited, but its messages must
    // carry null instead of the old page's address.
    page->release();
    page = nullptr;
    host.messagePages.clear();
    model->setData(model->index(1, 2), "HiHi");
    ASSERT_FALSE(host.messagePages.empty());
    for (QtPage* p : host.messagePages)
        EXPECT_EQ(p, nullptr);
}

} // namespace
