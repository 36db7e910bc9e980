// The least a Qt 6 program needs to do what the clock strip does: a frameless, always-on-top
// 181 x 25 window in the top-right corner that shows the time and repaints once a second.
// scripts/measure holds VeskClock against it.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class Strip : public QWidget
{
public:
    Strip() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(181, 25);
        m_tick.setInterval(1000);
        connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        m_tick.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(Qt::green);
        painter.drawText(rect(), Qt::AlignCenter, QTime::currentTime().toString("hh:mm:ss"));
    }

private:
    QTimer m_tick;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Strip strip;
    strip.move(QApplication::primaryScreen()->geometry().topRight() - QPoint(strip.width() - 1, 0));
    strip.show();
    return application.exec();
}
