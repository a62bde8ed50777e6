# The example's copyFile (examples/webshop/answers.tcl): an image that is a
# regular file is copied into the site; a symbolic link, a folder and a
# missing file are refused with a message naming them, and a generator run
# that asks for such an image fails with that message.
source [file join [file dirname [info script]] cglib.tcl]

# The example's answers in an interpreter of their own, without Tk: no
# image is one of the example's Tk images.
set example [interp create]
$example eval { proc image {args} { return {} } }
$example eval [list source [file normalize [file join $::cg::here .. .. examples webshop answers.tcl]]]
proc copy {from to} { $::example eval [list copyFile $from $to] }

set dir [::cg::freshDir]
set images [file join $dir img]
set site [file join $dir site]
file mkdir $images $site [file join $images folder.png]
set fd [open [file join $images logo.png] wb]; puts -nonewline $fd "\x89PNG-logo"; close $fd
set outside [file join $dir outside.txt]
set fd [open $outside w]; puts -nonewline $fd secret; close $fd
file link -symbolic [file join $images link.png] $outside

::t::check "a regular file is copied into the site" {
    copy [file join $images logo.png] $site
    list [::cg::files $site] [::cg::read [file join $site logo.png]]
} [list logo.png "\x89PNG-logo"]
::t::cases "anything else is refused with its name, nothing copied" [list \
    [list copy [file join $images link.png] $site] error \
        "the image '[file join $images link.png]' is a link, not a regular file: only a regular file is copied" \
    [list copy [file join $images folder.png] $site] error \
        "the image '[file join $images folder.png]' is a directory, not a regular file: only a regular file is copied" \
    [list copy $images $site] error "the image '$images' is a directory, not a regular file: only a regular file is copied" \
    [list copy [file join $images none.png] $site] error \
        "the image '[file join $images none.png]' does not exist: only a regular file is copied" \
    {::cg::files $site} ok logo.png \
]

# The generator asks the example's copyFile for an image that is a link.
set s [::cg::site]
::cg::setv [dict get $s app] imagePath $images
::cg::add [::cg::add [::cg::frameOf [::cg::page [dict get $s zone] start]] components [::c::Paragraph_new]] fragments \
    [::cg::new ImageFragment imageName link.png text Bild width 1 height 1]
::rec::answer copyFile { copy {*}$args }
set out [::cg::freshDir]
::t::match "a run with an image that is a link fails, naming it" {::cg::run [dict get $s root] $out} \
    "error *the image '[file join $images link.png]' is a link, not a regular file*"
::t::check "... and copies nothing" {file exists [file join $out link.png]} 0
::rec::answer copyFile {}

interp delete $example
::cg::cleanup
