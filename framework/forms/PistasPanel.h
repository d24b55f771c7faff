#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QPoint;
class QWidget;

namespace dataset {
class MemTable;
}

// Hints over areas of a panel whose controls may be disabled. Disabled controls show no hints of
// their own, so the enclosing panel follows the pointer (the panel and the controls it holds when
// made track it, so that a move over a disabled control reaches the panel) and shows the hint of
// the area under it with QToolTip, for the application's hint-hide pause. Owned by the panel.
class PistasPanel : public QObject {
    Q_OBJECT

public:
    // The application's hint-hide pause: long while an agency hint or a long remark is shown.
    static constexpr int PausaLarga = 20000;
    static constexpr int PausaCorta = 3000;
    static int PausaOcultar();
    static void setPausaOcultar(int ms);
    // A hint as shown: its carriage returns break the line.
    static QString TextoMostrado(const QString& pista);
    // A branch's hint from the branch table (V_COD; V_TLF and V_FAX where it has them): "Tlf. " and
    // the phone, a carriage return, "Fax " and the fax; empty when the table is not open or lacks
    // the code. The pause becomes long with a hint and short without, and each control takes the
    // hint as shown as its tool tip.
    static QString PistaAgencia(const dataset::MemTable& agencias, const QString& codigo, const QList<QWidget*>& controles);

    // One area: horizontally from the left edge of izquierda to the right edge of derecha,
    // vertically from the top to the bottom of vertical, measured in the panel through the widgets
    // between (strict comparisons). activa, when given, must hold too. Over it the hint is texto(),
    // also set as the tool tip of each of destinos.
    struct Zona {
        QPointer<QWidget> izquierda;
        QPointer<QWidget> derecha;
        QPointer<QWidget> vertical;
        std::function<QString()> texto;
        std::function<bool()> activa;
        QList<QPointer<QWidget>> destinos;
    };

    // The areas are tested in order; the first under the pointer wins.
    PistasPanel(QWidget* panel, QList<Zona> zonas);

    // The area under a point of the panel; -1 when none.
    int ZonaEn(const QPoint& punto) const;
    // Whether the panel's hints are on: the pointer was over an area when it last moved.
    bool Activa() const { return m_activa; }
    const QString& Pista() const { return m_pista; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mueve(const QPoint& local, const QPoint& global);

    QPointer<QWidget> m_panel;
    QList<Zona> m_zonas;
    bool m_activa = false;
    QString m_pista;
};
