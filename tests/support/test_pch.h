// Precompiled for the test programs: the app's header and the test library most test files pull in.
#pragma once

#include "../../cmake/pch.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "try_timeout.h"
