/*
 * Builds a non-native Qt file dialog and replaces the two parts that write its texts.
 * createFileDialog hands the dialog an icon provider for type names and a proxy over its file
 * system model for columns and titles. Both take the type text from fileTypeName, so a file gets
 * one name wherever the dialog asks for it.
 */
#include "platform/ui/FileDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace vek::ui {

namespace filedialog_detail {

class IconProvider : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override { return fileTypeName(info); }
};

// The dialog's list with the program's dates and sizes and Portuguese titles.
class ListModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The cast gives null until a file system model is the source; the base answers then, as
        // it does for the name column and every role but the displayed text.
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid() || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        // The file system model knows only its own indexes, so the proxy's index has to be mapped
        // before asking it.
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        switch (index.column()) {
        case 1:
            // Sizes count in units of 1024 with one decimal: 1536 bytes show as 1.5 of the first
            // unit.
            return info.isDir() ? QIdentityProxyModel::data(index, role)
                                : QVariant(QLocale().formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat));
        case 2:
            return fileTypeName(info);
        case 3:
            return QLocale().toString(files->lastModified(source), QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const titles[] = {"Nome", "Tamanho", "Tipo", "Data de modificação"};
        // The section test also keeps the index inside the four titles.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromUtf8(titles[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace filedialog_detail

QString fileTypeName(const QFileInfo &info)
{
    // A root is a folder too, so it must be tested before the plain folder case.
    if (info.isDir() && QDir(info.absoluteFilePath()).isRoot())
        return QStringLiteral("Unidade");
    // exists() follows a link, so only a link whose target is gone ends here; other links are
    // named after their target.
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("Atalho");
    if (info.isDir())
        return QStringLiteral("Pasta");
    // Only what follows the last dot counts: "a.tar.gz" gives "Arquivo GZ".
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + suffix.toUpper();
}

std::unique_ptr<QFileDialog> createFileDialog(QWidget *parent, const QString &caption, const QString &start,
                                              const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, start, filter);
    // A native dialog would use neither the icon provider nor the proxy model set below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // A filter matches without regard to case, as on the system the files
    // come from: "*.txt" lists EST270.TXT too.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    auto *icons = new filedialog_detail::IconProvider;
    dialog->setIconProvider(icons);
    // The provider lives as long as the dialog that uses it.
    QObject::connect(dialog.get(), &QObject::destroyed, [icons] { delete icons; });
    // The dialog makes its own file system model the proxy's source, which the cast in
    // ListModel::data relies on.
    dialog->setProxyModel(new filedialog_detail::ListModel(dialog.get()));
    return dialog;
}

} // namespace vek::ui
