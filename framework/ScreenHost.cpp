/*
 * Keeps one process-wide host pointer; a host's destructor clears it only when that host is the
 * one set.
 */
#include "framework/ScreenHost.h"

namespace {
ScreenHost* g_host = nullptr;
}

ScreenHost::~ScreenHost() {
    if (g_host == this) g_host = nullptr;
}

ScreenHost* ScreenHost::instance() {
    return g_host;
}

void ScreenHost::setInstance(ScreenHost* host) {
    g_host = host;
}
