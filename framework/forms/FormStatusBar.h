#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QPainter;
class QProgressBar;

// The status bar of the base form (sbBase): the settings-menu icon, the key help of the focused
// control, the server and database indicator and the window's progress bar, then any panels a
// window adds. Panel 1 takes the width the others leave.
class FormStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int PanelMenu = 0;
    static constexpr int PanelTeclas = 1;
    static constexpr int PanelBaseDatos = 2;
    static constexpr int PanelProgreso = 3;

    explicit FormStatusBar(QWidget* parent, const QList<QIcon>* images);

    QProgressBar* progressBar() const { return m_progress; }
    // A panel of its own width showing a text; returns its index.
    int addPanel(int width, const QString& text = {});
    void setPanelText(int panel, const QString& text);
    // The width that shows every panel and this key help whole.
    int widthFor(const QString& teclas) const;
    // An added panel's width.
    void setPanelWidth(int panel, int width);
    // Draws an added panel in place of its plain text: the painter, the panel's rectangle, its text.
    using PanelPainter = std::function<void(QPainter&, const QRect&, const QString&)>;
    void setPanelPainter(int panel, PanelPainter painter);
    QString panelText(int panel) const { return m_texts.value(panel); }
    int panelCount() const { return int(m_widths.size()); }
    // The width as laid out now (panel 1: what the others leave, at least 1).
    int panelWidth(int panel) const;
    QRect panelRect(int panel) const;

    const QString& teclas() const { return m_teclas; }
    void setTeclas(const QString& teclas);
    // The key-help panel's width when it was last drawn.
    int widthPanelTeclas() const { return m_widthPanelTeclas; }
    // The hint shown at a horizontal position; none outside the panels that have one.
    std::optional<QString> hintAt(int x) const;

Q_SIGNALS:
    void menuPanelClicked(const QPoint& globalPos);
    // A left click on a panel added after the base ones.
    void panelClicked(int panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void placeProgressBar();

    const QList<QIcon>* m_images;
    QList<int> m_widths; // -1: fills
    QList<QString> m_texts;
    QHash<int, PanelPainter> m_painters;
    QProgressBar* m_progress;
    QString m_teclas;
    int m_widthPanelTeclas = 0;
};
