/*
 * Posts each task to the application object's event loop, so the poster returns without waiting
 * for it.
 */
#include "platform/gui_thread.h"

#include <QCoreApplication>

namespace orbyx {

SyncCallGate::Poster guiThreadPoster() {
    return [](SyncCallGate::Task task) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                                  Qt::QueuedConnection);
    };
}

}  // namespace orbyx
