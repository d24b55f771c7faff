#pragma once

#include "platform/reporting/InstalledPrinters.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Names the PDF file of prints without a printer, noting each document it was asked for.
struct DestinoPdfPrueba : reporting::NoPrinterDestination {
    QString pdfFile(const QString& documentName, QWidget*) override
    {
        documents.append(documentName);
        return file;
    }
    QString file;
    QStringList documents;
};
