#pragma once

#include "data/TableOperations.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>

class ComandosFormulario;
class QLabel;
class QPushButton;
class QWidget;

namespace dataset {
class MemTable;
}

namespace widgets {
class BarManager;
class CurrencyEdit;
class DataSource;
class Grid;
class GridTableView;
class Memo;
class TextEdit;
} // namespace widgets

// "Edición de bultos": the parcels that go with the shipment when it is saved
// (tbEnvBultosConsolidar), edited row by row in a panel under the grid. A row's parcel number is
// 1 to the shipment's I_BUL in three digits; OK wants every number valid and different, any other
// close asks and puts back the rows the window opened with.
class TfEnviosBultosEd : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnviosBultosEd(QWidget* parent = nullptr);
    ~TfEnviosBultosEd() override;

    // A parcel number of 1 to total, as a whole number.
    static bool BultoValido(const core::Variant& bulto, int total);
    // Every row's parcel number valid and different from the earlier rows'.
    static bool BultosValidos(const dataset::MemTable& bultos, int total);

    void done(int result) override;

    ComandosFormulario& Comandos() const { return *m_comandos; }

    widgets::BarManager* barmngEnviosBultosEd = nullptr;
    widgets::Grid* grEnvBultos = nullptr;
    widgets::GridTableView* grdEnvBultos = nullptr;
    QWidget* pnEdicion = nullptr;
    widgets::TextEdit* medbBul = nullptr;
    widgets::CurrencyEdit* cedbPeso = nullptr;
    widgets::CurrencyEdit* cedbAlto = nullptr;
    widgets::CurrencyEdit* cedbAncho = nullptr;
    widgets::CurrencyEdit* cedbLargo = nullptr;
    widgets::TextEdit* cdbeRef = nullptr;
    widgets::Memo* mdbObs = nullptr;
    widgets::TextEdit* cdbeCampo1 = nullptr;
    widgets::TextEdit* cdbeCampo2 = nullptr;
    widgets::TextEdit* cdbeCampo3 = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormCreate() override;
    void FormShow() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    dataset::MemTable& tabla() const;
    int totalBultos() const;
    bool escribe() const;
    void ModoConsulta();
    void ModoEdicion();
    // The mode that the table's state asks for.
    void ModoSegunTabla();
    void Nuevo();
    void Editar();
    void Borrar();
    void Aceptar();
    void Cancelar();
    void RellenaBulto();
    void RestauraFilas();

    ComandosFormulario* m_comandos = nullptr;
    widgets::DataSource* dsEnvBultosConsolidar = nullptr;
    QList<QWidget*> m_edicion; // the row edits and their labels
    TCampoValorArrayArray m_filas; // the rows as the window opened
};

inline TfEnviosBultosEd* fEnviosBultosEd = nullptr;
