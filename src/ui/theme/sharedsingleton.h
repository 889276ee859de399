#pragma once

#include <QJSEngine>

class QQmlEngine;

// A process-wide object that C++ reaches with Type::instance() and every QML
// engine with the singleton name of its QML_ELEMENT/QML_SINGLETON
// registration. The object is created on first use and lives for the whole
// process; engines never take ownership of it.
#define QUORVI_SHARED_SINGLETON(Type)                                          \
public:                                                                       \
    static Type *instance()                                                   \
    {                                                                         \
        static Type *object = new Type;                                       \
        return object;                                                        \
    }                                                                         \
    static Type *create(QQmlEngine *, QJSEngine *)                            \
    {                                                                         \
        Type *object = instance();                                            \
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);       \
        return object;                                                        \
    }                                                                         \
                                                                              \
private:
