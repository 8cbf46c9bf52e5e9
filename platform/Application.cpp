/*
 * Keeps a pointer to the most recently constructed application object.
 */
#include "platform/Application.h"

namespace {
Application* theApplication = nullptr;
}

Application::Application() { theApplication = this; }

Application::~Application() {
    // Destroying an older object must not clear a newer one's entry.
    if (theApplication == this) theApplication = nullptr;
}

Application* Application::getInstance() { return theApplication; }
