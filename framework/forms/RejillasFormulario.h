#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QKeyEvent;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
}

// A form's detail grids answering the keyboard and the mouse as families (a double click, Supr or
// either keyboard's + press the grid's toolbar buttons), and the hooks the form chains onto its detail
// tables' handlers, put back when the form closes.
class RejillasFormulario : public QObject {
    Q_OBJECT

public:
    struct Context {
        // Presses a button by its name (a command runs only while its button is visible and enabled).
        std::function<void(const QString&)> pulsa;
    };

    // The buttons a grid's double click, Supr and + press; empty names for none.
    struct Familia {
        widgets::GridTableView* vista;
        QString dobleClic, supr, mas;
    };

    explicit RejillasFormulario(Context context, QObject* parent = nullptr);

    // The "[+] Nuevo" key: + of the keypad or of the main keyboard (shifted or not, as the layout
    // has it), with no Ctrl, Alt or Meta held.
    static bool TeclaNuevo(const QKeyEvent& key);
    // Puts back every handler still chained.
    ~RejillasFormulario() override;

    // Connects a family's grid; a family without a grid (the form lacks it) is skipped.
    void AnadeFamilia(const Familia& familia);

    // Runs gancho after the table's own after-scroll handler, until Restaura.
    void EncadenaDespuesDesplazar(dataset::MemTable& tabla, std::function<void()> gancho);
    // Runs gancho after the table's own before-delete handler, until Restaura.
    void EncadenaAntesBorrar(dataset::MemTable& tabla, std::function<void(dataset::MemTable&)> gancho);
    // Puts back the handlers the tables had before the first chaining; tables gone are passed over.
    void Restaura();
    bool Encadenados() const { return !m_previos.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Previo {
        QPointer<dataset::MemTable> tabla;
        bool despuesDesplazar;
        std::function<void(dataset::MemTable&)> manejador;
    };

    const Familia* familiaDe(const widgets::GridTableView* vista) const;
    void guardaPrevio(dataset::MemTable& tabla, bool despuesDesplazar, const std::function<void(dataset::MemTable&)>& manejador);

    Context m_context;
    QList<Familia> m_familias;
    QList<Previo> m_previos;
};
