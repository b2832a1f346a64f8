// The yardstick for start-up and memory: a bare QDialog holding one QLabel in a QVBoxLayout.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A bare dialog")));
    return dialog.exec() >= 0 ? 0 : 1;
}
