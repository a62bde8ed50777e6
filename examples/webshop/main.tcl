# Example editor start-up script: shows that the back-end is up and holds
# the ::c command namespace, then exits.
puts "webvl is running: Tcl [info patchlevel], Tk [package require Tk]"
puts "::c namespace: [namespace exists ::c]"
exit 0
