// A printer whose jobs go to numbered PDF files in a fresh folder, on A4
// portrait paper with 10-point unprintable margins, as each test starts.
#pragma once

#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <string>

#include "platform/Printer.h"
#include "tests/support/TestSupport.h"

namespace vorntest {

class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TPrinter& printer = *Printer();
        printer.SetPdfOutput(AnsiString::FromUtf8(dir.File("job-%n.pdf")));
        printer.Device().setPageSize(QPageSize(QPageSize::A4));
        printer.Device().setPageOrientation(QPageLayout::Portrait);
        printer.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        printer.Canvas().Font().SetName("DejaVu Sans");
        printer.Canvas().Font().SetSize(8);
        printer.Canvas().Font().SetStyle(0);
        printer.Canvas().SetPenWidth(1);
    }
    void TearDown() override {
        if (Printer()->Printing()) Printer()->Abort();
        Printer()->SetPdfOutput(AnsiString());
    }

    // The file of job n (from 1) of this test.
    std::string Job(int n) const { return dir.File("job-" + std::to_string(n) + ".pdf"); }

    TempDir dir;
};

}  // namespace vorntest
