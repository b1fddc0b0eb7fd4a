/*
 * Sets up the allocator before Qt starts, then runs the application.
 */
#include <QApplication>

#include "platform/memory/allocator_settings.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    qb::SetUpAllocator();
    QApplication app(argc, argv);
    return qb::RunQuillbox(app);
}
