#pragma once

#include "framework/forms/TfEdBase.h"
#include "platform/widgets/BarManager.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

class QLabel;
class QToolButton;

namespace widgets {
class GridTableView;
class TextEdit;
} // namespace widgets

// "Edición de perfiles de acceso agencias": a branch profile's description, its right on every
// entry of the main menu (capped to the editor's own rights, the choices offered up to them) and
// its advanced permissions, saved together.
class TfEdPerfilesAge : public TfEdBase {
    Q_OBJECT

public:
    TfEdPerfilesAge(dataset::MemTable& opciones, dataset::MemTable& avanzados, QWidget* parent = nullptr);
    ~TfEdPerfilesAge() override;

    // The bar items of the main menu, and the entries not profiled.
    void setMenuPrincipal(const QList<widgets::BarItem>& menu) { m_menu = menu; }
    void setMenuExcepciones(const QStringList& excepciones) { m_excepciones = excepciones; }
    // The branches lookup (V_COD, V_NOM) the branch's name comes from.
    void setAgencias(dataset::MemTable* agencias) { m_agencias = agencias; }

    bool GrabaRegistro() override;
    void CancelaCambios() override;
    bool HayCambios() override;
    // "Avanzados": prepares the advanced permissions the first time and edits them.
    void tbtnAvanzadosClick();
    // The rights offered for a row of the options grid (its position in the view).
    QStringList DerechosOfrecidos(int fila) const;
    bool EsNueva(const QString& nomMenu) const { return m_nuevas.contains(nomMenu); }

    widgets::TextEdit* edDescripcion = nullptr;
    QLabel* lbNomAgencia = nullptr;
    widgets::GridTableView* grdOpciones = nullptr;
    QToolButton* tbtnAvanzados = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void RegistraDetalles() override;
    void InicializaFormulario(bool habilitaCodigo) override;

private:
    dataset::MemTable& m_opciones;
    dataset::MemTable& m_avanzados;
    dataset::MemTable::TableHandler m_calculoOpciones;
    dataset::MemTable::TableHandler m_calculoAvanzados;
    QPointer<dataset::MemTable> m_agencias;
    QList<widgets::BarItem> m_menu;
    QStringList m_excepciones;
    QHash<QString, QString> m_rutas;
    QSet<QString> m_nuevas;
    bool m_avanzadosPreparados = false;
    bool m_avanzadosAbiertos = false;
};
