// What the save's check (IsStoryFile) holds of a single-byte story of a size the allocator keeps in
// its heap. In a process of its own: a heap that other tests have left full of small free blocks
// lets a buffer grow where it lies, and hides the copy that a heap as the program has it makes.

#include "story/story_services.h"

#include "platform/memory/allocator_settings.h"
#include "support/peak_memory.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// A story in the single-byte form, its main part of accented prose, about `size` bytes; its
// declaration holds `blanks` blanks before it names its encoding.
QByteArray SingleByteStory(qsizetype size, qsizetype blanks = 1) {
    const QByteArray paragraph = QByteArray("Le conseil municipal a vot\xE9 la r\xE9" "fection du pont &amp; de l'\xE9"
                                            "cole, <b>dit</b> le maire. <p/>");
    return "<?xml version=\"1.0\"" + QByteArray(blanks, ' ') + "encoding=\"ISO-8859-1\" ?>\r\n"
           "<Story AppName=\"Quillbox\"><Body><TextBox6>" +
           paragraph.repeated(size / paragraph.size()) + "</TextBox6></Body></Story>\r\n";
}

// Blocks up to 32 MB come from the heap, where a buffer grown after another block is copied: a
// single-byte story is read into its UTF-8 form in a buffer of that form's size, however long the
// declaration that names its encoding.
TEST(StoryFileCheckInTheHeap, HoldsASingleByteStoryOnce) {
    test::ScratchDir scratch;
    SetUpAllocator();  // as the program runs
    // The libraries' first use sets up what every later one shares.
    test::WriteBytes(scratch.Path("story.xml"), SingleByteStory(1000));
    ASSERT_TRUE(IsStoryFile(scratch.Path("story.xml")));
    for (const qsizetype blanks : {1, 5000}) {
        for (const qsizetype size : {16 << 20, 24 << 20}) {
            const QString path = scratch.Path("story.xml");
            test::WriteBytes(path, SingleByteStory(size, blanks));
            bool story = false;
            const double added = test::PeakBytesAdded([&] { story = IsStoryFile(path); });
            EXPECT_TRUE(story);
#if !defined(__SANITIZE_ADDRESS__)  // its allocator pads and holds back every block: not the program's measure
            EXPECT_LT(added, 1.1 * double(size))
                << added / (1 << 20) << " MB added for " << (size >> 20) << " MB, " << blanks << " blanks";
#endif
        }
    }
}

}  // namespace
}  // namespace qb
