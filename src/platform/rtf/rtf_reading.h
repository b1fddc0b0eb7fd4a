#pragma once

#include <QFont>
#include <memory>

#include "platform/rtf/rtf_parser.h"

namespace qb {

class RtfParser;
class RtfTokenizer;

// One reading of an RTF document, token by token, so that readings that read a "}" after a raw
// lead byte differently can go on side by side (see ReadRtfContent).
class RtfReading {
public:
    enum class Mode {
        Content,  // builds the document's content
        Weigh,    // only weighs how its text reads: cheap to copy, builds nothing
    };
    RtfReading(const QFont& defaultFont, Mode mode);
    RtfReading(const RtfReading& other);
    RtfReading& operator=(const RtfReading& other);
    RtfReading(RtfReading&&) noexcept;
    RtfReading& operator=(RtfReading&&) noexcept;
    ~RtfReading();

    enum class Step {
        Going,   // a token read, more to come
        Choice,  // the tokenizer waits for a "}" after a raw lead byte to be chosen
        Closed,  // the document's outermost group closed
        Ended,   // the input ended first
    };
    Step Next(RtfTokenizer& tokenizer);
    // Reads to the end.
    void ReadAll(RtfTokenizer& tokenizer);

    // How badly the text read so far reads (see OddCharacters), one for each character its groups
    // hid past the depth limit, and one for each paragraph word a skipped group took in, which
    // skipped text hardly has. Weighing readings only.
    int Cost() const;
    // The characters of text that a group it skips took in: of two readings that read alike, the
    // one that shows more of the document.
    int Hid() const;
    // Once ended: whether the outermost group closed, where, and the groups still open otherwise.
    bool Closed() const;
    size_t ClosedAt() const;
    // Once closed: where the last group within the outermost ended before.
    size_t GroupEndBeforeClose() const;
    size_t OpenGroups() const;
    // Whether a "}" now would end the document.
    bool InOutermostGroup() const;

    RtfContent TakeContent();

private:
    std::unique_ptr<RtfParser> parser_;
};

}  // namespace qb
