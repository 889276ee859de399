#pragma once

#include "socketmessage.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorvi {

// Reads incoming socket frames straight from their bytes (simdjson's
// On-Demand reader over a padded copy): no JSON tree is built. Decimals go
// from the field's text into Decimal, times from their digits.
//
// read() takes the frame's header fields and checks the whole frame except
// the inside of an object content; the handler then either reads that
// content as its push model (content<T>(), which checks every field of it,
// read or not) or checks it without reading (checkContent()). Either way a
// frame is accepted only when it is exactly one well-formed JSON object in
// UTF-8, as a JSON tree parser would have it.
//
// One reader is reused for frame after frame (its buffers grow to the
// largest frame seen); not thread-safe.
class SocketFrameReader {
public:
    SocketFrameReader();
    ~SocketFrameReader();
    SocketFrameReader(const SocketFrameReader &) = delete;
    SocketFrameReader &operator=(const SocketFrameReader &) = delete;

    // Throws SocketFrameError naming what is wrong.
    void read(std::string_view bytes);
    void read(const QByteArray &bytes) { read(std::string_view(bytes.constData(), std::size_t(bytes.size()))); }

    // "action" when it is a whole JSON number of at most 10^9; none otherwise.
    std::optional<int> integralAction() const;
    // "msgType" as an int field (a fraction cut toward zero); none when
    // absent or null; a value of another type throws.
    std::optional<int> msgType() const;
    // The frame's own "msgId" text; none when it sent none.
    std::optional<QString> msgId() const;

    // The header fields ("action" and "msgType" required ints, "msgId"
    // defaulting to the timestamp text), content left out. Throws
    // SocketFrameError.
    SocketMessage<QJsonValue> header() const;

    bool contentIsObject() const { return m_contentKind == ContentKind::object; }
    // The content object read as the push model T (the push models of
    // pushmodels.h, StageStatusPush and OrderFilledEvent). Throws SocketFrameError when the
    // content is not an object or does not fit the model.
    template <typename T>
    T content();
    // Checks an object content that is not read; throws SocketFrameError
    // when it is not well-formed.
    void checkContent();

private:
    struct Parser;
    enum class ContentKind { absent, object, other };
    // An int header field: absent (or null), a JSON number, or another type.
    struct NumberField {
        enum State { absent, number, mistyped } state = absent;
        double value = 0;
    };

    std::string_view contentJson() const;

    std::unique_ptr<Parser> m_parser;
    std::string m_buffer; // the frame, then SIMDJSON_PADDING bytes
    std::size_t m_size = 0;
    NumberField m_action;
    NumberField m_msgType;
    std::optional<std::string> m_fromUserId;
    std::optional<std::string> m_targetUserId;
    std::optional<std::string> m_timestamp;
    std::optional<std::string> m_msgId;
    ContentKind m_contentKind = ContentKind::absent;
    std::size_t m_contentBegin = 0;
    std::size_t m_contentSize = 0;
    bool m_contentChecked = false;
};

// A push model read from the JSON text of its object (`json` needs no
// padding). Throws SocketFrameError.
template <typename T>
T readPushObject(std::string_view json);

} // namespace quorvi
