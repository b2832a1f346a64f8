// The yardstick for start-up and memory: a plain Qt dialog with a few buttons.
#include "FirstPaint.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CFirstPaintReporter reporter;
    application.installEventFilter(&reporter);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A dialog with a few buttons")));
    auto* buttons = new QHBoxLayout;
    for (const char* text : {"Run", "Reset", "Players", "Close"})
        buttons->addWidget(new QPushButton(QString::fromLatin1(text)));
    layout->addLayout(buttons);
    dialog.resize(640, 400);
    return dialog.exec() >= 0 ? 0 : 1;
}
