#pragma once

// The community's events on appEventBus: its pages keep each other current
// through them; each event is a plain struct, subscribed by its type.

#include <QString>

namespace quorvi {

// One's own post was deleted on the server (from a moments feed, a post's
// page or a user's flash feed). Every other list holding it drops it; a
// user page of its author counts one article less.
struct PostDeletedEvent {
    QString postId;
    QString authorId;
};

} // namespace quorvi
