/*
 * Provides two small dialogs: one writes the whole inventory to a backup file, and the other shows
 * the program's picture, name, maker lines, warnings and version. Each constructor first builds
 * the widgets and then sets their texts. The save dialog proposes a path in OnInit. When its
 * button is clicked, it saves in a background task and then confirms with a message box.
 */
#include "ui/shell_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "inventory/backup.h"
#include "ui/controls.h"
#include "ui/artwork.h"
#include "ui/background_work.h"
#include "ui/guarded_call.h"

CSaveInventoryDialog::CSaveInventoryDialog(QWidget* parent, CInventoryData& inventory)
    : CDialogBox(parent, LangText(T_SAVE_INVENTORY_TITLE)), m_inventory(inventory)
{
    BuildForm();
    ApplyTexts();
}

void CSaveInventoryDialog::BuildForm()
{
    setObjectName(QStringLiteral("saveInventoryDialog"));
    auto* layout = new QVBoxLayout(this);
    m_pathLabel = Named(new QLabel(this), "backupPathLabel");
    layout->addWidget(m_pathLabel);
    m_path = Named(new QLineEdit(this), "backupPathEdit");
    m_path->setMaxLength(259);
    m_path->setMinimumWidth(420);
    layout->addWidget(m_path);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The button is created without text; ApplyTexts gives it its caption.
    m_save = NewFormButton(this, "saveInventoryButton", "");
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &CSaveInventoryDialog::Save);
}

void CSaveInventoryDialog::ApplyTexts()
{
    m_pathLabel->setText(UiText(LangText(T_BACKUP_PATH_LABEL)));
    m_save->setText(UiText(LangText(T_SAVE_INVENTORY_BUTTON)));
}

void CSaveInventoryDialog::OnInit()
{
    // Proposes a file in the program's backup folder with a name from UniqueFileName with the
    // "bkp" extension; the user may edit it before saving.
    m_path->setText(QString::fromStdString(ProgramFilePath("backup", UniqueFileName("backup", "bkp"))));
}

void CSaveInventoryDialog::Save()
{
    // The path is taken from the field before the work starts, and the success message is shown
    // only after RunInBackground has returned inside the same guarded call.
    GuardedCall(ErrorCaptions::Dialog, [this] {
        const std::string path = m_path->text().toStdString();
        RunInBackground(this, LangText(T_WORK_SAVING_INVENTORY), [this, &path] { SaveInventory(m_inventory, path); });
        Platform().ShowMessage(LangText(T_INVENTORY_SAVED), LangText(T_SAVE_INVENTORY_TITLE),
                               MessageIcon::Information, MessageButtons::Ok);
    });
}

CAboutDialog::CAboutDialog(QWidget* parent)
    : CDialogBox(parent, std::string(LangText(T_ABOUT)) + " " + kProgramName)
{
    BuildForm();
    ApplyTexts();
}

void CAboutDialog::BuildForm()
{
    setObjectName(QStringLiteral("aboutDialog"));
    auto* layout = new QHBoxLayout(this);
    auto* picture = Named(new QLabel(this), "aboutPicture");
    picture->setPixmap(AboutPicture());
    picture->setAlignment(Qt::AlignTop);
    layout->addWidget(picture);

    auto* texts = new QVBoxLayout;
    m_name = new QLabel(this);
    QFont nameFont = m_name->font();
    // The name is 1.8 times the normal point size and bold; for example, 9 points become 16.2.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.8);
    nameFont.setBold(true);
    m_name->setFont(nameFont);
    texts->addWidget(m_name);
    // With kMakerLines at 3, labels 0 to 2 hold the maker, web and support lines and labels 3 and
    // 4 hold the warnings, so the spacing goes in before label 3.
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        m_lines[line] = new QLabel(this);
        m_lines[line]->setWordWrap(true);
        // The warnings stand a little apart from the maker's lines.
        if (line == kMakerLines) {
            texts->addSpacing(8);
        }
        texts->addWidget(m_lines[line]);
    }
    m_version = Named(new QLabel(this), "versionLabel");
    texts->addWidget(m_version);
    texts->addStretch();
    // OK is the only button; accepting closes the dialog.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CAboutDialog::accept);
    texts->addWidget(m_buttons);
    // Stretch 1 gives the extra width to the text column and leaves the picture at its own size.
    layout->addLayout(texts, 1);
    setMinimumSize(600, 260);
}

void CAboutDialog::ApplyTexts()
{
    m_name->setText(UiText(kProgramName));
    const char* const lines[] = {LangText(T_ABOUT_MAKER), LangText(T_ABOUT_WEB), LangText(T_ABOUT_SUPPORT),
                                 LangText(T_ABOUT_WARNING1), LangText(T_ABOUT_WARNING2)};
    // Ties the number of texts to the number of labels (5), so a label without a text, or a text
    // without a label, fails to compile.
    static_assert(std::size(lines) == std::tuple_size_v<decltype(m_lines)>);
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        m_lines[line]->setText(UiText(lines[line]));
    }
    m_version->setText(QStringLiteral("%1 %2").arg(UiText(LangText(T_VERSION_LABEL)), UiText(kVersionText)));
    m_buttons->button(QDialogButtonBox::Ok)->setText(UiText(LangText(T_OK)));
}
