#include "calformat.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

namespace levelcore {

namespace {

// Receiver names are kept to this many characters when read from a file.
constexpr std::size_t ReadReceiverNameLength = 7;

// The file is read in pieces of at most this many characters, line end included; a longer line
// arrives as several pieces, each taken as a line of its own.
constexpr std::size_t PieceLength = 2999;

// Splits the file into the pieces that a text-mode line reader with a 3,000-byte buffer would
// return: CR LF reads as LF, a piece ends after LF or at PieceLength characters. The file is
// read in blocks; a piece stays valid until the next call.
class PieceReader {
public:
    explicit PieceReader(const ReadBytes& read) : read_(read), buffer_(BlockSize) {}

    // The next piece, up to its first NUL (the end of its text); false at the end of the file.
    bool next(std::string_view& piece) {
        if (end_ - begin_ <= PieceLength && !atEnd_) refill();
        if (begin_ == end_) return false;
        char* const p = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const auto* lf =
            static_cast<char*>(std::memchr(p, '\n', std::min(available, PieceLength + 1)));
        std::size_t length = std::min(available, PieceLength);
        std::size_t consumed = length;
        if (lf && lf > p && lf[-1] == '\r') {
            // CR LF: the piece ends with a plain LF in place of the CR.
            length = static_cast<std::size_t>(lf - p);
            p[length - 1] = '\n';
            consumed = length + 1;
        } else if (lf && static_cast<std::size_t>(lf - p) < PieceLength) {
            length = consumed = static_cast<std::size_t>(lf - p) + 1;
        }
        begin_ += consumed;
        piece = std::string_view(p, length);
        piece = piece.substr(0, piece.find('\0'));
        return true;
    }

private:
    static constexpr std::size_t BlockSize = 1 << 16;

    // Moves the unread bytes to the front and fills the rest of the buffer from the file.
    void refill() {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        const std::size_t wanted = buffer_.size() - end_;
        const std::size_t got = read_(buffer_.data() + end_, wanted);
        end_ += got;
        atEnd_ = got < wanted;
    }

    const ReadBytes& read_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

// Reads one blank-separated number at `pos` and leaves `pos` after it. Every character of the
// token but a minus sign counts as a digit (its code minus that of "0"); a minus sign drops what
// came before it and negates the rest; the value wraps around in the width of U. The line end
// belongs to the token it ends. An empty token reads as 0.
template <typename U> U readToken(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    U value = 0;
    bool negative = false;
    for (; pos < text.size() && text[pos] != ' '; ++pos) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c == '-') {
            value = 0;
            negative = true;
        } else {
            value = static_cast<U>(value * 10u + (U{c} - U{'0'}));
        }
    }
    return negative ? static_cast<U>(U{0} - value) : value;
}

int64_t readInt64(std::string_view text, std::size_t& pos) {
    return static_cast<int64_t>(readToken<uint64_t>(text, pos));
}

int32_t readInt32(std::string_view text, std::size_t& pos) {
    return static_cast<int32_t>(readToken<uint32_t>(text, pos));
}

// The text after the opening character up to the closing one, or to the end of the line.
std::string_view bracketedName(std::string_view line, char closing) {
    const std::size_t close = line.find(closing, 1);
    return line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
}

// Mode id of a name of CALModeNames, letter case aside.
std::optional<int16_t> modeIdOfName(std::string_view name) {
    for (std::size_t i = 0; i < CALModeNames.size(); ++i)
        if (equalIgnoringCase(name, CALModeNames[i])) return static_cast<int16_t>(i - 1);
    return std::nullopt;
}

class Reader {
public:
    std::unique_ptr<CalTable> read(const ReadBytes& readBytes) {
        PieceReader pieces(readBytes);
        std::string_view line;
        while (pieces.next(line)) {
            if (line.size() >= 3) readLine(line);
        }
        if (table_)
            for (auto& receiver : table_->receivers)
                for (auto& mode : receiver->modes)
                    mode->indexAppended();
        return std::move(table_);
    }

private:
    void readLine(std::string_view line) {
        if (line[0] == '{') return readReceiverLine(line);
        if (!table_) return; // nothing counts before the first receiver line
        if (line[0] == '[') return readModeLine(line);
        if (line[0] == '.' && mode_) return readFrequencyLine(line);
    }

    void readReceiverLine(std::string_view line) {
        if (!table_) table_ = std::make_unique<CalTable>();
        auto receiver = std::make_unique<ReceiverEntry>();
        receiver->receiverName = bracketedName(line, '}').substr(0, ReadReceiverNameLength);
        receiver_ = receiver.get();
        table_->receivers.push_back(std::move(receiver));
        mode_ = nullptr; // points before this receiver's first mode line belong to no mode
    }

    void readModeLine(std::string_view line) {
        const std::optional<int16_t> id = modeIdOfName(bracketedName(line, ']'));
        if (!id) {
            mode_ = nullptr; // the points under an unknown mode are skipped
            return;
        }
        receiver_->modes.push_back(std::make_unique<ModeEntry>(*id));
        mode_ = receiver_->modes.back().get();
    }

    void readFrequencyLine(std::string_view line) {
        auto entry = std::make_unique<FrequencyEntry>();
        std::size_t pos = 1;
        entry->frequency = readInt64(line, pos);
        readInt32(line, pos); // a field that is always 0
        for (int32_t& tenths : entry->dbmTenths)
            tenths = readInt32(line, pos);
        mode_->append(std::move(entry));
    }

    std::unique_ptr<CalTable> table_;
    ReceiverEntry* receiver_ = nullptr;
    ModeEntry* mode_ = nullptr;
};

// Formats one line at a time into a fixed buffer, then appends it to the output.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    // A name read from a file may end with the line end; like every line end, it is written as
    // CR LF, which reads back as the LF it was.
    void receiverLine(const std::string& name) {
        out_ += '{';
        for (char c : name) {
            if (c == '\n') out_ += '\r';
            out_ += c;
        }
        out_ += " receiver}\r\n";
    }

    void modeLine(int16_t modeId) {
        out_ += '[';
        if (modeId >= MODE_DEFAULT && modeId <= MODE_FM6) {
            out_ += CALModeNames[static_cast<std::size_t>(modeId + 1)];
        } else {
            // No name of its own: a name that no reader takes for a mode, so that this mode's
            // points are skipped together with it.
            out_ += "Mode ";
            out_ += std::to_string(modeId);
        }
        out_ += "]\r\n";
    }

    void frequencyLine(const FrequencyEntry& entry) {
        char* p = line_.data();
        *p++ = '.';
        p = number(p, entry.frequency);
        *p++ = ' ';
        *p++ = '0';
        for (int32_t tenths : entry.dbmTenths) {
            *p++ = ' ';
            p = number(p, tenths);
        }
        std::memcpy(p, " \r\n", 3);
        out_.append(line_.data(), static_cast<std::size_t>(p + 3 - line_.data()));
    }

private:
    char* number(char* p, int64_t value) {
        return std::to_chars(p, line_.data() + line_.size(), value).ptr;
    }

    std::string& out_;
    // ".", 20 characters of frequency, " 0", 256 times a blank and 11 characters, " \r\n".
    std::array<char, 1 + 20 + 2 + CAL_LEVEL_COUNT * 12 + 3> line_;
};

std::size_t estimatedSize(const CalTable& table) {
    std::size_t size = 0;
    for (const auto& receiver : table.receivers)
        for (const auto& mode : receiver->modes)
            size += 64 + mode->entries().size() * 1400;
    return size;
}

} // namespace

std::unique_ptr<CalTable> parseCAL(const ReadBytes& read) {
    return Reader().read(read);
}

std::string formatCAL(const CalTable& table) {
    std::string out;
    out.reserve(estimatedSize(table));
    Writer writer(out);
    for (const auto& receiver : table.receivers) {
        writer.receiverLine(receiver->receiverName);
        for (const auto& mode : receiver->modes) {
            writer.modeLine(mode->modeId);
            for (const auto& entry : mode->entries())
                writer.frequencyLine(*entry);
        }
    }
    return out;
}

} // namespace levelcore
