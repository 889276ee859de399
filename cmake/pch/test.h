// Precompiled for the GoogleTest programs: the app set plus GoogleTest and
// GoogleMock. Qt Test stays out: its headers read per-program macros
// (QT_TESTCASE_BUILDDIR) when they are included.
#pragma once

#include "app.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
