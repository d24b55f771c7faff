#pragma once

#include "data/ListFormInterface.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// The window that edits a list of named variables (V_NOM, V_GRUPO, CV_GRUPO, CV_DES, V_VALOR,
// CV_VALOR_DES, V_TIPO, B_REL_TABLA, I_TAMANNO) in a grid grouped by CV_GRUPO, the value cell
// edited by the row's type letter. Descendants give the table and register the variables whose
// value is a code of another table or that open a window of their own. Passwords ("P") reach the
// server only in their protected form and are never shown back: only a value typed in this
// window can be revealed.
class TfConfVarBase : public TfFormBase {
    Q_OBJECT
    Q_PROPERTY(bool BuscaRegShow READ BuscaRegShow WRITE setBuscaRegShow)

public:
    struct TablaRelacionada {
        ListFormFactory lista;            // the lookup to pick from
        dataset::MemTable* tabla = nullptr; // the table the code is validated against
        QString campoCodigo;
        QString campoDescripcion;
        QString campoClave;
        QString mensaje; // shown when a typed code is not found
    };
    // Makes the advanced window of a variable (its create step run).
    using VentanaAvanzada = std::function<TfFormBase*(QWidget* owner)>;

    explicit TfConfVarBase(dataset::MemTable& tabla, QWidget* parent = nullptr);
    ~TfConfVarBase() override;

    bool BuscaRegShow() const { return m_buscaRegShow; }
    void setBuscaRegShow(bool on) { m_buscaRegShow = on; }
    void RegistraTablaRelacionada(const QString& variable, const TablaRelacionada& relacion);
    void RegistraVentanaAvanzada(const QString& variable, VentanaAvanzada ventana);

    // How the value cell of a row is edited, by its type letter and related-table flag.
    static widgets::GridColumn::EditProperties PropiedadesValor(const QString& tipo, bool relTabla, int tamanno);
    // Protects the typed passwords, applies the table; on failure the passwords come back typed
    // and the table stays in edit. The result is the success.
    virtual bool GrabaVariables();
    // The reveal button of a password row: shows the value typed here, or hides it.
    void erbePasswordPropertiesButtonClick();
    // The description shown for the current row (a revealed password or a related row's).
    QString DescripcionValor() const;
    // Searches the "Variable" column for the text, from the start or after the current row.
    void Busca(const QString& texto, bool siguiente);

    dataset::MemTable& tabla() { return m_tabla; }

    QLineEdit* edBuscar = nullptr;
    QPushButton* bbtnSiguiente = nullptr;
    widgets::Grid* grVariables = nullptr;
    widgets::GridTableView* tvVariables = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;
    void FormShow() override;
    void done(int resultado) override;
    // Closing without saving or asking (windows whose edits stay in the caller's table).
    bool m_sinCierre = false;

private:
    std::optional<widgets::GridColumn::EditProperties> propiedadesFila(int fila) const;
    bool pintaValor(const widgets::GridColumn::CellPaint& celda) const;
    void compruebaRelacionado(dataset::MemTable& t);
    void erbebdButtonEditPropertiesButtonClick();
    void erbeOpcAvPropertiesButtonClick();
    void erbeColorPropertiesButtonClick();
    void encadena();
    void desencadena();
    QList<int> filasPassword() const;
    bool cambiada(int posicion) const;

    dataset::MemTable& m_tabla;
    bool m_buscaRegShow = false;
    QHash<QString, TablaRelacionada> m_relaciones;
    QHash<QString, VentanaAvanzada> m_ventanas;
    QHash<QString, QString> m_descripciones; // CV_VALOR_DES by V_NOM when the column is calculated
    QString m_revelada; // V_NOM of the password row shown in clear
    std::optional<dataset::MemTable::Handlers> m_guardados;
};
