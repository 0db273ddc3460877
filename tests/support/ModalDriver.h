#pragma once
// Answers the modal windows a test opens: while the driver lives, `act` runs every few
// milliseconds (also inside the window's own event loop) and returns true when it found a
// window and closed it.
//
//   ModalDriver driver([] { return activeErrorWindow && (activeErrorWindow->ui->continueButton->click(), true); });
//   ... the code that shows the window ...
//   QCOMPARE(driver.handled, 1);
#include <QTimer>
#include <functional>

class ModalDriver {
public:
    explicit ModalDriver(std::function<bool()> act) : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (!m_busy && m_act) {
                m_busy = true;
                if (m_act())
                    ++handled;
                m_busy = false;
            }
        });
        m_timer.start();
    }
    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

    int handled = 0;

private:
    std::function<bool()> m_act;
    QTimer m_timer;
    bool m_busy = false;
};
