#pragma once

#include "newsmodels.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ApiProvider;

// The state behind one news story's page: the story fetched by its id.
// Until the first answer there is no story (the page shows its loading
// shape). A first load that fails (its toast already shown) leaves the
// page with its error and a retry (`failed`, `errorText`); a refresh that
// fails keeps the story shown. A refresh asks again and the shown story
// stays until the answer. Only the newest request's answer is taken.
class NewsDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString newsId READ newsId WRITE setNewsId NOTIFY newsIdChanged)
    Q_PROPERTY(bool hasStory READ hasStory NOTIFY storyChanged)
    // newsArticleView of the story; empty while there is none.
    Q_PROPERTY(QVariantMap story READ storyView NOTIFY storyChanged)
    Q_PROPERTY(QString title READ title NOTIFY storyChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The newest load failed while no story is shown: the page shows the
    // error in place of the loading shape, with a retry.
    Q_PROPERTY(bool failed READ failed NOTIFY failureChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY failureChanged)

public:
    explicit NewsDetailController(QObject *parent = nullptr);

    QString newsId() const { return m_newsId; }
    void setNewsId(const QString &id);
    bool hasStory() const { return m_story.has_value(); }
    const std::optional<NewsStory> &story() const { return m_story; }
    QVariantMap storyView() const;
    QString title() const { return m_story ? m_story->title : QString(); }
    bool loading() const { return m_loading; }
    bool failed() const { return !m_story && !m_errorText.isEmpty(); }
    QString errorText() const { return failed() ? m_errorText : QString(); }

    QCoro::Task<> loadNewsDetailTask();
    // Sends the request and returns at once (the page's start and its pull to refresh).
    Q_INVOKABLE void loadNewsDetail();
    // The story's source page in the system's browser (an http or https
    // address only), and its video in the player.
    Q_INVOKABLE void openSource(const QString &url);
    Q_INVOKABLE void openVideo(const QString &url);

Q_SIGNALS:
    void newsIdChanged();
    void storyChanged();
    void loadingChanged();
    void failureChanged();

private:
    void setLoading(bool on);
    void setErrorText(const QString &text);

    const ApiProvider *m_api;
    QString m_newsId;
    std::optional<NewsStory> m_story;
    bool m_loading = false;
    QString m_errorText;
    quint64 m_request = 0;
};

} // namespace quorvi
